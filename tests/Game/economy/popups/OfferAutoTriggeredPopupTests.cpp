// The live offer popup's arithmetic and its close road: how its rewards split
// into two rows, how the price texts are written by currency, and a one-time
// offer's close that asks first and, when the offer is let go, closes both.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/popups/OfferAutoTriggeredPopup.h"
#include "VEventManager/EventManager.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using Shops::OfferPrices;
using Shops::OfferRewardRows;
using TestSupport::EventRecorder;

namespace {

// Each expected pair is the first row, then the second. Up to three rewards stay in the first row
// and leave the second at 0. From four on, the first row takes the count halved and rounded down
// and the second takes the rest, so 5 gives 2 and 3, and 7 gives 3 and 4.
TEST(OfferPopupRows, UpToThreeRewardsTakeOneRowAndMoreSplitWithTheLargerHalfBelow) {
    const std::vector<std::pair<size_t, std::pair<size_t, size_t>>> cases = {
        {0, {0, 0}}, {1, {1, 0}}, {3, {3, 0}}, {4, {2, 2}}, {5, {2, 3}}, {7, {3, 4}}};
    for (const auto& [n, rows] : cases) EXPECT_EQ(OfferRewardRows(n), rows) << n << " rewards";
}

TEST(OfferPopupPrices, TheFullPriceIsTheDiscountTimesThePriceInTheCurrencysOwnForm) {
    struct Case {
        const char* priceString;
        const char* code;
        const char* discounted;
        const char* original;
    };
    // The price is 4.99 and the discount 2 in each row, so the full price is 9.98. For USD and EUR
    // the discounted text is the store's string unchanged, while the full price is written anew
    // with a point and a space beside the sign, even where the store wrote a comma. For CNY and
    // PLN both texts are built from the number and the currency code, with the code in front for
    // CNY and behind for PLN.
    const std::vector<Case> cases = {
        {"$4.99", "USD", "$4.99", "$ 9.98"},
        {"4,99 €", "EUR", "4,99 €", "9.98 €"},
        {"CN¥4.99", "CNY", "CNY 4.99", "CNY 9.98"},
        {"4.99 zł", "PLN", "4.99 PLN", "9.98 PLN"},
    };
    for (const auto& c : cases) {
        const auto texts = OfferPrices(c.priceString, 4.99, c.code, 2.f);
        EXPECT_EQ(texts.discounted, c.discounted) << c.priceString;
        EXPECT_EQ(texts.original, c.original) << c.priceString;
    }
}

TEST(OfferOneTime, ClosingAsksFirstAndLettingTheOfferGoClosesBothPopups) {
    Engine::World::Instance().Reset();
    auto* canvas = Engine::UI::CreateCanvas("Popups", 10);
    auto* popup = Shops::OfferAutoTriggeredPopup::Build(canvas->transform(), Popups::Popup::OfferOneTime);
    // No shop module here: the price texts are left out, so the missing product does not close the popup.
    popup->m_offerOriginalPriceText = popup->m_offerDiscountedPriceText = nullptr;
    GameEvents::SetupOfferContentEvent content;
    content.offerId = "once";
    content.showConfirmationWhenClosing = true;
    // The recorders are set up before the close, so that both the report and the request it raises
    // are caught.
    EventRecorder<GameEvents::OfferPressedEvent> pressed;
    EventRecorder<Popups::OpenPopupRequest> opened;
    popup->OnSetupOfferContentEvent(content);
    popup->OnCloseButtonClicked();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.events[0].offerId, "once");
    EXPECT_EQ(pressed.events[0].result, "close");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popups::Popup::OfferOneTimeConfirm);
    EXPECT_TRUE(opened.events[0].force);
    ASSERT_TRUE(opened.events[0].metadata);
    // The request carries the popup that asked under this key. A missing key makes at() throw and
    // a value of another type makes any_cast throw, so either one fails the test.
    const auto& opener = opened.events[0].metadata->at(Shops::OfferOneTimeConfirmPopup::POPUP_OPENING_CONFIRMATION);
    EXPECT_EQ(std::any_cast<Popups::Popup>(opener), Popups::Popup::OfferOneTime);

    auto* confirm = Shops::OfferOneTimeConfirmPopup::Build(canvas->transform());
    // This popup is built directly and not through an open request, so the opener that would come
    // with the metadata is set by hand. LoseOffer needs it to name the second popup to close.
    confirm->m_popupOpeningConfirmation = Popups::Popup::OfferOneTime;
    EventRecorder<GameEvents::OfferOneTimeConfirmPressedEvent> answers;
    EventRecorder<Popups::ClosePopupsRequest> closes;
    confirm->LoseOffer();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.events[0].result, "lose_offer");
    ASSERT_EQ(closes.size(), 1u);
    // The comparison includes the order: the confirmation stands first in the list and the offer
    // that opened it second.
    EXPECT_EQ(closes.events[0].listPopups, (std::vector<Popups::Popup>{Popups::Popup::OfferOneTimeConfirm, Popups::Popup::OfferOneTime}));
    Engine::World::Instance().Reset();
}

}  // namespace
