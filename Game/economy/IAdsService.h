#pragma once
// The rewarded advertisements as a feature asks for them: whether a
// placement has an ad ready, and showing one. The project context binds the
// one ads manager to it; a component takes it in its Construct method or
// from its container, so a test can hand in a fake.
#include <functional>
#include <string>

namespace Bustlefield::Shops {

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsAdReady(const std::string& placement) const = 0;
    // The success action runs only after a fully watched ad, the failure action otherwise; either may be empty.
    virtual void OpenAD(const std::string& placement, std::function<void()> suncessAction,
                        std::function<void()> failAction = {}) = 0;
};

}  // namespace Bustlefield::Shops
