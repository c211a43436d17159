#pragma once
// The screen-recording buttons of the edition: start, an end group with the
// running time, and share. This edition records nothing; the buttons switch
// and a recording of 3 seconds or less is refused with a message.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/TapHandle.h"
#include "Engine/UI/UI.h"

namespace Qn {

class TTRecord : public Engine::Behaviour {
public:
    Engine::GameObject* m_recoreObj = nullptr;
    Engine::UI::Button* beginRecordBtn = nullptr;
    Engine::UI::Button* endRecordBtn = nullptr;
    Engine::UI::Button* shareRecordBtn = nullptr;
    Engine::GameObject* endBtnGroup = nullptr;
    Engine::UI::Text* txt = nullptr;
    int32_t time = 0;
    bool flag = false;
    std::string zero;
    std::string recordPath;
    bool autoRecoedFinish = false;

    void Start() override;
    void OnDestroy() override;

    void OnClickStartRecoed() {}
    void OnClickEndRecoed();
    void OnClickShareRecoed();
    Engine::Routine CountTime();
    static std::string NumToTime(int32_t seconds);

private:
    Engine::RoutineHandle m_countRoutine;
    // The three buttons' taps, from Start until the recorder is destroyed.
    std::vector<Engine::UI::TapHandle> m_taps;
};

// The share check of the same feature; it does nothing.
class TTShareCheck : public Engine::Behaviour {
public:
    void* _boxCollider = nullptr;
};

}  // namespace Qn
