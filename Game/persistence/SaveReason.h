/*
 * Gathers the save reasons as compile-time C strings, with no logic of its own: a caller picks a
 * constant and the text goes along with the save request.
 */
#pragma once
// The reason texts that travel with every save request. Only two change the
// road of a save: a completed purchase (counter + 1000, uploaded at once) and
// the account deletion.
namespace Bustlefield::Progress {

// The members are pointers to string literals, which live as long as the program, so a pointer can
// be kept without copying. Compare them by content, not by address, because equal literals need
// not share one. The texts all differ, so a reason can be told from its text alone; keep that true
// when adding one. Many are not ASCII, so the file's encoding has to be kept for their bytes to
// stay the same.
struct SaveReason {
    static constexpr const char* SCHEDULED = "时时刻刻";
    static constexpr const char* DEBUG = "Debug";
    static constexpr const char* SETUP_INITIAL_CURRENCIES = "设置初始货币";
    static constexpr const char* VERSION_CODE_UPDATED = "Version Code Updated";
    static constexpr const char* EXPAND_PARK = "扩大公园";
    static constexpr const char* START_BUILD_ATTRACTION = "开始建造设施";
    static constexpr const char* SKIP_BUILD_TIMER = "跳过建造时间";
    static constexpr const char* COMPLETE_BUILD_ATTRACTION = "建造设施完成";
    static constexpr const char* START_EVOLVE_ATTRACTION = "开始升级设施";
    static constexpr const char* COMPLETE_EVOLVE_ATTRACTION = "升级设施完成";
    static constexpr const char* STASH_ATTRACTION = "回收设施";
    static constexpr const char* PLACE_ATTRACTION = "摆放设施";
    static constexpr const char* PLACE_DECORATION = "摆放装饰";
    static constexpr const char* STASH_MASCOT = "回收吉祥物";
    static constexpr const char* PLACE_MASCOT = "摆放吉祥物";
    static constexpr const char* GOT_A_REWARD = "获得奖励";
    static constexpr const char* LAUNCH_FIREWORKS = "发射烟花";
    static constexpr const char* FRIEND_REFERRAL_UPDATES = "好友推荐更新";
    static constexpr const char* BUILDERS_HUT_BOUGHT = "购买建筑小屋";
    static constexpr const char* COMPLETE_TUTORIAL_STEP = "完成游戏的新手引导";
    static constexpr const char* CLOSE_BUILDING_UI = "升级建造模块";
    static constexpr const char* LOSE_CONNECTION = "网络断开";
    static constexpr const char* LEAVING_A_PARK = "离开公园";
    // Stands for the finished purchase; ITEM_PURCHASE_START and COMPLETE_A_LOSTORDER have texts of
    // their own and are different reasons, so they can't stand in for this one.
    static constexpr const char* COMPLETE_A_PURCHASE = "购买完成";
    static constexpr const char* ITEM_PURCHASE_START = "开始领取购买奖励";
    static constexpr const char* SEND_APP_TO_BACKGROUND = "切换到后台";
    static constexpr const char* CLOSE_APP = "关闭游戏";
    static constexpr const char* SESSION_TIME = "活跃时间";
    static constexpr const char* STASH_TROPHY = "回收奖杯";
    static constexpr const char* PLACE_TROPHY = "放置奖杯";
    static constexpr const char* MONEY_VAULT_BOUGHT = "购买资金金库";
    static constexpr const char* MAINTENANCE = "维护";
    static constexpr const char* SHOW_STATUS_CHANGED = "显示状态已更改";
    static constexpr const char* SHOW_MULTIPLIER_GOT = "显示倍数";
    static constexpr const char* PERSISTENT_PARK_STATE_UPDATED = "Persistent Park State Updated";
    static constexpr const char* COMPLETE_A_LOSTORDER = "补单完成";
    static constexpr const char* REDUCE_OPEN_GACHA_TIME = "减少打开宝箱时间";
    static constexpr const char* ACHIEVEMENT_ITEM = "成就奖励领取";
    // The account deletion named above; changing this text affects whatever compares reasons by
    // content.
    static constexpr const char* DELETE_USER = "删除账户";
};

}  // namespace Bustlefield::Progress
