#pragma once
// What the screens ask of the edition's publisher: its pages (privacy
// policy, user agreement, customer service, a web link), a configured value
// and the exchange codes. The project context binds the core bridge manager
// (made by the first scene) to it; a screen takes it from its container.
#include <cstdint>
#include <functional>
#include <string>

namespace Qn {

enum class CDKeyState : int32_t {
    Success = 200,
    ParamError = 401,
    UnOperate = 402,
    Invalid = 403,
    NetError = 404,
    Used = 405,
    UnUse = 406,
    Repeat = 407,
    UnExist = 408,
    Busy = 505,
};

using CDKeyCallback = std::function<void(CDKeyState state, const std::string& price, const std::string& msg)>;

class IPublisherServices {
public:
    virtual ~IPublisherServices() = default;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenUserAgreementByWeb() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OpenClientCenter(const std::string& title, const std::string& loginId) = 0;
    // A value of the edition's configuration; empty when it has none.
    virtual std::string getConfigTamberlyValue(const std::string& key) = 0;
    virtual bool CDKeyIsSupport() = 0;
    virtual void UseCDKey(const std::string& dhm, CDKeyCallback callFun) = 0;
};

}  // namespace Qn
