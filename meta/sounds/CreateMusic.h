#pragma once
// CreateMusic: makes sure the scene has its one music object. Before its first frame it looks for the
// active scene object named "Music" (logging "music == null = True" or "... False"); when there is none
// it spawns the template "Music/Music" at this object's position and names it "Music". Either way the
// music ends up a child of this object at local position (0, 0, 0). The music template carries
// DontDestroyOnLoad, so once the level flow detaches it again before a reload, it outlives the scene and
// the next scene's CreateMusic adopts it instead of making a second one.
#include "engine/core/Component.h"

namespace kestrune {

class CreateMusic : public engine::Component {
public:
    static constexpr const char* kMusicName = "Music";
    static constexpr const char* kMusicTemplate = "Music/Music";

    void Start() override;
};

}  // namespace kestrune
