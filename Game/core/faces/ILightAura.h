#pragma once
// The light circle a visitor carrying a light stands in, as the visitor sizes
// it: its trigger, picture and particle ring follow one radius.
namespace Bustlefield {

class ILightAura {
public:
    virtual ~ILightAura() = default;
    virtual void Init(float radius) = 0;
};

}  // namespace Bustlefield
