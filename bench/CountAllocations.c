/* Counts the heap allocations a whole program makes, preloaded into it
 * (LD_PRELOAD): every operator new and malloc family call, and apart those
 * the program's own code asked for. An allocation is the program's own when
 * the first caller on its stack outside the C and C++ runtime (libc,
 * libstdc++, libgcc, libm, the loader) is in the executable: a string the
 * game copies is its own, a buffer SDL or a GL driver makes is not. At exit
 * it writes "calls OWN" to the file named by DRIFTWING_COUNT_ALLOCATIONS.
 * scripts/allocations.sh turns two runs into allocations a frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned long long all_calls, own_calls;

/* Code ranges: the executable's, and the runtime's (this file's too). */
enum { kOwn, kRuntime, kMaxRanges = 32 };
static struct { uintptr_t start, end; int kind; } ranges[kMaxRanges];
static int range_count;
static int busy; /* inside note(): backtrace may allocate */

static const char* this_library; /* this file's own shared object */

static int is_runtime(const char* name) {
  static const char* const names[] = {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux"};
  if (this_library && strcmp(name, this_library) == 0) return 1;
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
    if (strstr(name, names[i])) return 1;
  return 0;
}

static int find_ranges(struct dl_phdr_info* info, size_t size, void* data) {
  (void)size;
  (void)data;
  const char* name = info->dlpi_name ? info->dlpi_name : "";
  int kind = name[0] == '\0' ? kOwn : is_runtime(name) ? kRuntime : -1;
  if (kind < 0) return 0;
  for (int i = 0; i < info->dlpi_phnum && range_count < kMaxRanges; ++i) {
    const ElfW(Phdr)* p = &info->dlpi_phdr[i];
    if (p->p_type != PT_LOAD || !(p->p_flags & PF_X)) continue;
    ranges[range_count].start = info->dlpi_addr + p->p_vaddr;
    ranges[range_count].end = ranges[range_count].start + p->p_memsz;
    ranges[range_count].kind = kind;
    ++range_count;
  }
  return 0;
}

/* kOwn, kRuntime, or -1 for any other library's code. */
static int kind_of(void* address) {
  uintptr_t at = (uintptr_t)address;
  for (int i = 0; i < range_count; ++i)
    if (at >= ranges[i].start && at < ranges[i].end) return ranges[i].kind;
  return -1;
}

static void note(void) {
  ++all_calls;
  if (busy) return;
  busy = 1;
  void* frames[24];
  int depth = backtrace(frames, 24);
  for (int i = 0; i < depth; ++i) {
    int kind = kind_of(frames[i]);
    if (kind == kRuntime) continue;
    if (kind == kOwn) ++own_calls;
    break;
  }
  busy = 0;
}

static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);

/* dlsym may itself call calloc: serve it from a small static block. */
static char early[1 << 16];
static size_t early_used;
static void* early_block(size_t n) {
  n = (n + 15) & ~(size_t)15;
  if (early_used + n > sizeof early) return NULL;
  void* p = early + early_used;
  early_used += n;
  return p;
}

static int initialising;

/* On the first allocation (a library's constructor may come before ours). */
static void start(void) {
  if (real_malloc || initialising) return;
  initialising = 1;
  real_calloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "calloc");
  real_realloc = (void* (*)(void*, size_t))dlsym(RTLD_NEXT, "realloc");
  real_malloc = (void* (*)(size_t))dlsym(RTLD_NEXT, "malloc");
  initialising = 0;
}

/* The code ranges once every library of the start is loaded. */
__attribute__((constructor)) static void find_all_ranges(void) {
  start();
  Dl_info self;
  if (dladdr((void*)find_all_ranges, &self)) this_library = self.dli_fname;
  dl_iterate_phdr(find_ranges, NULL);
}

__attribute__((destructor)) static void finish(void) {
  const char* path = getenv("DRIFTWING_COUNT_ALLOCATIONS");
  if (!path) return;
  FILE* out = fopen(path, "w");
  if (!out) return;
  fprintf(out, "%llu %llu\n", all_calls, own_calls);
  fclose(out);
}

void* malloc(size_t n) {
  start();
  if (!real_malloc) return early_block(n);
  note();
  return real_malloc(n);
}

void* calloc(size_t count, size_t n) {
  start();
  if (!real_calloc) {
    void* p = early_block(count * n);
    if (p) memset(p, 0, count * n);
    return p;
  }
  note();
  return real_calloc(count, n);
}

void* realloc(void* p, size_t n) {
  start();
  if (!real_realloc) return NULL;
  note();
  return real_realloc(p, n);
}

void free(void* p) {
  static void (*real_free)(void*);
  if ((char*)p >= early && (char*)p < early + sizeof early) return;
  if (!real_free) real_free = (void (*)(void*))dlsym(RTLD_NEXT, "free");
  real_free(p);
}

/* operator new, so that its caller (the program's code or a library's) is
 * the one seen: the C++ library's own new would call malloc from itself. */
static void* counted_new(size_t n) {
  start();
  note();
  void* p = real_malloc(n ? n : 1);
  if (!p) abort();
  return p;
}
void* _Znwm(size_t n) { return counted_new(n); }
void* _Znam(size_t n) { return counted_new(n); }
