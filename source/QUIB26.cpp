#include <cstdio>

int main() {
    std::puts("QUIB26");
    return 0;
}
