// The fuzz targets' own models and checks: their branches are not the code
// under test, so they are left out of the coverage that guides the fuzzer.
#pragma once

#if defined(__clang__)
#define FUZZ_MODEL_CODE __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_MODEL_CODE
#endif
