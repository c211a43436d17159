#pragma once
// The edition's user-data server as the game's features ask it: the
// player's record, the upload of the save, the friend invitations, the
// ranking list and the gifts the team sent. Answers come back on the main
// thread through the callback. The project context binds the core bridge
// manager (made by the first scene) to it; a component takes it in its
// Construct method or from its creator, so a test can hand in a fake.
#include <cstdint>
#include <functional>
#include <string>

namespace Qn {

// The account kind sent with logins and binds.
enum class AccountType : int32_t {
    Travel = 0,
    WeChat = 1,
    DouYin = 1,
    QQ = 2,
    Email = 3,
    Phone = 4,
    Mini = 5,
    Downjoy = 6,
    Vivo = 7,
    AliPay = 8,
    Common = 9,
    Huawei = 10,
    Xiaomi = 11,
    Oppo = 12,
    CopyRight = 13,
};

using ReportUserDataCallback = std::function<void(bool ret, const std::string& result)>;

class IUserDataServer {
public:
    virtual ~IUserDataServer() = default;
    virtual void gameSystemQuery(const std::string& loginId, AccountType accountType, const std::string& itemList,
                                 ReportUserDataCallback callFun) = 0;
    virtual void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                                  const std::string& itemList, ReportUserDataCallback callFun) = 0;
    virtual void gameSystemInviteShare(const std::string& loginId, ReportUserDataCallback callFun) = 0;
    virtual void gameSystemGetRankList(const std::string& loginId, const std::string& rankId, int32_t pageNum,
                                       ReportUserDataCallback callFun) = 0;
    virtual void GetMailConfig(const std::string& userId, ReportUserDataCallback callFun) = 0;
};

}  // namespace Qn
