#pragma once
// Text: a label drawn inside its rectangle with ImGui's default font scaled to fontSize (canvas units),
// wrapped at the rectangle's width, each line placed by `alignment`. Bold draws the glyphs twice, one
// pixel apart. resizeTextForBestFit picks the largest size in resizeTextMinSize..resizeTextMaxSize
// whose wrapped text fits the rectangle. Text is not hit by pointers unless raycastTarget is set.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    static void Reflect(ClassBuilder<Text>& c);
};

}  // namespace engine
