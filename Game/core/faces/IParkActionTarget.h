#pragma once
// The object on which a park action happened (an area, an attraction, a
// popup); it shows the tokens the action won.
class IParkActionTarget {
public:
    virtual ~IParkActionTarget() = default;
    virtual void ShowFeedback(int value) = 0;
};
