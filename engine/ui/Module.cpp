/*
 * Tells the reflection registry about the UI's enums and component classes, under the names
 * content uses for them. Enums come first, then the components whose fields use them, and last the
 * event system is brought up. It has to run before content that names these types is loaded.
 */
#include "engine/ui/Module.h"

#include "engine/core/Reflection.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModelImage.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TabMarker.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterUIModule() {
    // Makes repeat calls harmless: the second and later ones return before registering anything
    // twice.
    static bool done = false;
    if (done) return;
    done = true;

    // Each number has to equal the enumerator's value in C++. ImageType, for one, counts from 0 in
    // declaration order, so inserting an enumerator in the middle means renumbering its table
    // here.
    Registry::Enum<RenderMode>({{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    Registry::Enum<ScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    Registry::Enum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    Registry::Enum<FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // The values run row by row, three to a row: LowerCenter is 2 × 3 + 1 = 7.
    Registry::Enum<TextAnchor>({{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}});
    Registry::Enum<FontStyle>({{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    Registry::Enum<Transition>({{"None", 0}, {"ColorTint", 1}});
    // This is the type of LayoutGroup's `axis` field as well.
    Registry::Enum<RectTransform::Axis>({{"Horizontal", 0}, {"Vertical", 1}});
    Registry::Enum<SliderDirection>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

    // A second template argument names the base class. Image::Reflect lists just Image's own
    // fields, while `color` and `raycastTarget` are described by Graphic::Reflect. Keep each base
    // above the classes that name it, as Graphic, Shadow and Selectable are here.
    Registry::Register<RectTransform>("RectTransform");
    Registry::Register<Canvas>("Canvas");
    Registry::Register<CanvasScaler>("CanvasScaler");
    Registry::Register<CanvasGroup>("CanvasGroup");
    Registry::Register<GraphicRaycaster>("GraphicRaycaster");
    Registry::Register<Graphic>("Graphic");
    Registry::Register<Image, Graphic>("Image");
    Registry::Register<Text, Graphic>("Text");
    Registry::Register<ModelImage, Graphic>("ModelImage");
    Registry::Register<Shadow>("Shadow");
    Registry::Register<Outline, Shadow>("Outline");
    Registry::Register<TabMarker>("TabMarker");
    Registry::Register<LayoutGroup>("LayoutGroup");
    Registry::Register<Selectable>("Selectable");
    Registry::Register<Button, Selectable>("Button");
    Registry::Register<Toggle, Selectable>("Toggle");
    Registry::Register<ToggleGroup>("ToggleGroup");
    Registry::Register<Slider, Selectable>("Slider");
    Registry::Register<Dropdown, Selectable>("Dropdown");
    Registry::Register<AnimatedAlpha>("AnimatedAlpha");

    EventSystem::current();  // installs the scripted click handler before any script plays
}

}  // namespace engine
