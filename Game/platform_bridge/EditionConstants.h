/*
 * Holds compile-time values in two structs that serve purely as scopes: integer payment codes and
 * text screen ids. There is no state and nothing to construct; code reads the members directly.
 */
#pragma once
// Small constant tables of the edition.
#include <cstdint>

namespace Qn {

// The publisher's payment types (there is no 8 and no 12).
struct PayTypeDef {
    // Free and NOFEE are two distinct values, -1 and 0, so a test for one does not cover the
    // other, and a test for a positive code excludes both.
    static constexpr int32_t PAY_TYPE_Free = -1;
    static constexpr int32_t PAY_TYPE_NOFEE = 0;
    static constexpr int32_t PAY_TYPE_QPAY = 1;
    static constexpr int32_t PAY_TYPE_MM = 2;
    static constexpr int32_t PAY_TYPE_CMGAME = 3;
    static constexpr int32_t PAY_TYPE_UNI = 4;
    static constexpr int32_t PAY_TYPE_UNIWo = 5;
    static constexpr int32_t PAY_TYPE_CTEStore = 6;
    static constexpr int32_t PAY_TYPE_Egame = 7;
    static constexpr int32_t PAY_TYPE_Telecom = 9;
    static constexpr int32_t PAY_TYPE_AliPay = 10;
    static constexpr int32_t PAY_TYPE_WXPay = 11;
    static constexpr int32_t PAY_TYPE_NetPay = 13;
    // The codes jump from 13 to 100 and then run without a gap to 116. A simple range check from
    // -1 to 116 would therefore accept numbers that have no name here.
    static constexpr int32_t PAY_TYPE_Amigo = 100;
    static constexpr int32_t PAY_TYPE_Duoku = 101;
    static constexpr int32_t PAY_TYPE_Kugou = 102;
    static constexpr int32_t PAY_TYPE_360 = 103;
    static constexpr int32_t PAY_TYPE_OPPO = 104;
    static constexpr int32_t PAY_TYPE_Anzhi = 105;
    static constexpr int32_t PAY_TYPE_Mi = 106;
    static constexpr int32_t PAY_TYPE_Vivo = 107;
    static constexpr int32_t PAY_TYPE_MiWeChat = 108;
    static constexpr int32_t PAY_TYPE_Meizu = 109;
    static constexpr int32_t PAY_TYPE_UC = 110;
    static constexpr int32_t PAY_TYPE_Midas = 111;
    static constexpr int32_t PAY_TYPE_GooglePlay = 112;
    static constexpr int32_t PAY_TYPE_Huawei = 113;
    static constexpr int32_t PAY_TYPE_YSDK = 114;
    static constexpr int32_t PAY_TYPE_COOLPAD = 115;
    static constexpr int32_t PAY_TYPE_AliGame = 116;
};

// Screen ids reported by the account-deletion popups.
struct AccountDeletionConstants {
    // These are plain character pointers: compare them by content, for instance through
    // std::string, since == between two pointers compares addresses.
    static constexpr const char* SCREEN_SETTINGS = "settings";
    static constexpr const char* SCREEN_LEGAL_INFO = "legal_info";
    static constexpr const char* SCREEN_WARNING = "warning";
    static constexpr const char* SCREEN_CONFIRMATION = "confirmation";
    static constexpr const char* SCREEN_POPUP_FAILED = "popup_failed";
};

}  // namespace Qn
