// Casts a float far outside int's range to int, which the sanitizer build must report: the
// probe that the float-to-integer overflow check is on.
#include <cstdio>

int main() {
  volatile double huge = 1e38;
  int cast = static_cast<int>(huge * 10);
  std::printf("cast to %d\n", cast);
  return 0;
}
