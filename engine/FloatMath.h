#pragma once
// The float functions the simulation calls, written once and computed the
// same way in every build: in double precision from IEEE operations alone
// (no library calls but the square root, which IEEE rounds exactly), so the
// desktop and the web page give the same bits where their C libraries give
// results an ulp apart. Each result is within one ulp of the exact value
// (the test holds them within two of the C library's) for every float
// argument, and follows the C library for zeros, infinities and NaN.

namespace engine::fmath {

float Sin(float x);
float Cos(float x);
// Both at once, from one argument reduction.
void SinCos(float x, float& sine, float& cosine);
// The angle of (x, y) in [-π, π], with the C library's signs for zeros.
float Atan2(float y, float x);
float Asin(float x);  // NaN outside [-1, 1]
float Acos(float x);  // NaN outside [-1, 1]

}  // namespace engine::fmath
