#pragma once
// Process-wide screen metrics. Sizes all over the client are multiples of `unit` (10 logical pixels).
namespace zen {

struct SizeConfig {
    static inline double screenWidth = 0.0;
    static inline double screenHeight = 0.0;
    static inline double unit = 10.0;

    // Records the window's logical size; the unit stays 10.
    static void init(double width, double height)
    {
        screenWidth = width;
        screenHeight = height;
        unit = 10.0;
    }
};

} // namespace zen
