// Writes, at build time, the table of the 256 sRGB channel values in linear
// light (the sRGB transfer function) that the window's contrast test reads,
// each as a C++ hexadecimal floating literal, so that the table holds the
// very doubles std::pow gives and start-up computes no power.
//
// Usage: tintora_linear_light_table OUTPUT_FILE
#include <cmath>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    std::FILE* output = std::fopen(argv[1], "w");
    if (output == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(output, "// Written by tintora_linear_light_table (generators/linear_light_table.cpp).\n");
    for (int channel = 0; channel < 256; ++channel) {
        const double value = channel / 255.0;
        const double linear = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        std::fprintf(output, "%a,\n", linear);
    }
    return std::fclose(output) == 0 ? 0 : 1;
}
