#pragma once
#include <string>
#include <vector>

namespace artgen {

// The app icon as a desktop installs it, in the hicolor icon theme's layout:
// a picture for each fixed size and a scalable SVG of the same drawing.
class DesktopIcons {
public:
    static const std::vector<int>& Sizes();
    // Paths inside the icon folder (share/icons once installed).
    static std::string PngPath(int size);  // hicolor/<n>x<n>/apps/blockpuzzle.png
    static std::string SvgPath();          // hicolor/scalable/apps/blockpuzzle.svg
    static std::string Svg();
};

}  // namespace artgen
