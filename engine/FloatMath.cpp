#include "engine/FloatMath.h"

// Every build computes the same bits only where float and double
// arithmetic round each operation to its own type. The x87 unit (32-bit x86
// without SSE2 math) keeps intermediates in 80-bit registers and parts from
// every other CPU at the first frame: refused here, before anything else.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "Driftwing needs float arithmetic without excess precision (FLT_EVAL_METHOD 0): on 32-bit x86, build with -msse2 -mfpmath=sse (the x87 unit's results differ from every other CPU's)"
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine::fmath {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kTanEighthPi = 0x1.a827999fcef32p-2;  // tan(π/8)

// π/2 in four parts, the first three of 28 bits: k times any of them is
// exact for k below 2^25, so x - k·π/2 loses nothing to rounding.
constexpr double kHalfPi1 = 0x1.921fb54p+0;
constexpr double kHalfPi2 = 0x1.10b461p-30;
constexpr double kHalfPi3 = 0x1.a626330p-58;
constexpr double kHalfPi4 = 0x1.45c06e0e68948p-86;
constexpr float kCodyWaiteLimit = 0x1p25f;

// The first 256 bits of 2/π, for reducing large arguments.
constexpr uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                       0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

// Bits j .. j + 63 of 2/π's fraction, bit 1 the first after the point.
uint64_t TwoOverPiBits(int j) {
  const int word = (j - 1) / 32;
  const int shift = (j - 1) % 32;
  const auto at = [](int k) -> uint64_t { return k < 8 ? kTwoOverPiBits[k] : 0; };
  const uint64_t high = (at(word) << 32) | at(word + 1);
  if (shift == 0) return high;
  return (high << shift) | (at(word + 2) >> (32 - shift));
}

// m·w modulo 2^64 and the bits above it, for m below 2^32.
void Multiply(uint64_t w, uint64_t m, uint64_t& low, uint64_t& high) {
  const uint64_t a = (w & 0xFFFFFFFFu) * m;
  const uint64_t b = (w >> 32) * m;
  low = a + (b << 32);
  high = (b >> 32) + (low < a ? 1 : 0);
}

// |x| = k·π/2 + r with r in [-π/4, π/4]; returns k mod 4.
int Reduce(float ax, double& r) {
  if (ax < kCodyWaiteLimit) {
    const double d = ax;
    const double k = std::floor(d * kTwoOverPi + 0.5);
    r = (((d - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi4;
    return static_cast<int>(static_cast<int64_t>(k) & 3);
  }
  // Large: |x| = m·2^e with m below 2^24 and e at least 2. Only the bits of
  // 2/π from e - 1 on matter modulo 4; 128 of them give x·2/π mod 4 as a
  // 128-bit fraction of 4 (the top two bits the quadrant).
  uint32_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int e = static_cast<int>(bits >> 23) - 150;
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
  const uint64_t windowHigh = TwoOverPiBits(e - 1);
  const uint64_t windowLow = TwoOverPiBits(e + 63);
  uint64_t low, carry, high, unused;
  Multiply(windowLow, m, low, carry);
  Multiply(windowHigh, m, high, unused);
  high += carry;
  int quadrant = static_cast<int>(high >> 62);
  uint64_t fractionHigh = high & ((uint64_t{1} << 62) - 1);  // 62 bits, then 64 in `low`
  double fraction;
  if (fractionHigh >> 61) {  // past a half: the nearer multiple is the next one
    ++quadrant;
    fractionHigh = ~fractionHigh & ((uint64_t{1} << 62) - 1);
    low = ~low + 1;
    if (low == 0) ++fractionHigh;
    fraction = -(std::ldexp(static_cast<double>(fractionHigh), -62) +
                 std::ldexp(static_cast<double>(low), -126));
  } else {
    fraction = std::ldexp(static_cast<double>(fractionHigh), -62) +
               std::ldexp(static_cast<double>(low), -126);
  }
  r = fraction * kHalfPi;
  return quadrant & 3;
}

// Taylor series on [-π/4, π/4]: the first term left out is below 2^-60.
double SinKernel(double r) {
  const double r2 = r * r;
  constexpr double c3 = -1.0 / 6, c5 = 1.0 / 120, c7 = -1.0 / 5040, c9 = 1.0 / 362880,
                   c11 = -1.0 / 39916800, c13 = 1.0 / 6227020800, c15 = -1.0 / 1307674368000,
                   c17 = 1.0 / 355687428096000;
  const double p =
      c3 + r2 * (c5 + r2 * (c7 + r2 * (c9 + r2 * (c11 + r2 * (c13 + r2 * (c15 + r2 * c17))))));
  return r + r * r2 * p;
}

double CosKernel(double r) {
  const double r2 = r * r;
  constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320,
                   c10 = -1.0 / 3628800, c12 = 1.0 / 479001600, c14 = -1.0 / 87178291200,
                   c16 = 1.0 / 20922789888000, c18 = -1.0 / 6402373705728000;
  const double p =
      c4 + r2 * (c6 + r2 * (c8 + r2 * (c10 + r2 * (c12 + r2 * (c14 + r2 * (c16 + r2 * c18))))));
  return 1.0 + r2 * (c2 + r2 * p);
}

// atan on [0, 1]: past tan(π/8) through atan t = π/4 + atan((t-1)/(t+1)),
// then one halving, atan u = 2·atan(u / (1 + √(1 + u²))), leaves |u| ≤ 0.2
// for a Taylor series whose first term left out is below 2^-56.
double AtanUnit(double t) {
  double offset = 0.0;
  if (t > kTanEighthPi) {
    offset = kQuarterPi;
    t = (t - 1.0) / (t + 1.0);
  }
  const double u = t / (1.0 + std::sqrt(1.0 + t * t));
  const double u2 = u * u;
  double sum = 1.0 / 23;
  for (int n = 21; n >= 3; n -= 2) sum = 1.0 / n - u2 * sum;
  return offset + 2.0 * (u - u * u2 * sum);
}

// atan2 in double for finite, not both zero, arguments.
double Atan2Double(double y, double x) {
  const double ay = std::fabs(y), ax = std::fabs(x);
  double a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  if (std::signbit(x)) a = kPi - a;
  return std::signbit(y) ? -a : a;
}

}  // namespace

void SinCos(float x, float& sine, float& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  double r;
  const int quadrant = Reduce(std::fabs(x), r);
  const double s = SinKernel(r), c = CosKernel(r);
  double sin, cos;
  switch (quadrant) {
    case 0: sin = s, cos = c; break;
    case 1: sin = c, cos = -s; break;
    case 2: sin = -s, cos = -c; break;
    default: sin = -c, cos = s; break;
  }
  sine = static_cast<float>(std::signbit(x) ? -sin : sin);
  cosine = static_cast<float>(cos);
}

float Sin(float x) {
  float s, c;
  SinCos(x, s, c);
  return s;
}

float Cos(float x) {
  float s, c;
  SinCos(x, s, c);
  return c;
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double dy = y, dx = x;
  if (std::isinf(y) || std::isinf(x)) {
    // Infinities as the C library takes them: a direction, not a size.
    const double iy = std::isinf(y) ? std::copysign(1.0, dy) : 0.0 * std::copysign(1.0, dy);
    const double ix = std::isinf(x) ? std::copysign(1.0, dx) : 0.0 * std::copysign(1.0, dx);
    if (iy == 0.0) return static_cast<float>(std::signbit(ix) ? std::copysign(kPi, dy) : iy);
    return static_cast<float>(Atan2Double(iy, ix));
  }
  if (y == 0.0f) {
    if (std::signbit(x)) return static_cast<float>(std::copysign(kPi, dy));
    return y;  // ±0
  }
  if (x == 0.0f) return static_cast<float>(std::copysign(kHalfPi, dy));
  return static_cast<float>(Atan2Double(dy, dx));
}

float Asin(float x) {
  if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
  if (x == 0.0f) return x;
  const double d = x;
  // (1 - x)(1 + x) is exact in double for a float x.
  const double c = std::sqrt((1.0 - d) * (1.0 + d));
  if (c == 0.0) return static_cast<float>(std::copysign(kHalfPi, d));
  return static_cast<float>(Atan2Double(d, c));
}

float Acos(float x) {
  if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  const double s = std::sqrt((1.0 - d) * (1.0 + d));
  if (s == 0.0) return d > 0.0 ? 0.0f : static_cast<float>(kPi);
  if (d == 0.0) return static_cast<float>(kHalfPi);
  return static_cast<float>(Atan2Double(s, d));
}

}  // namespace engine::fmath
