#pragma once
// A visitor's like as its body sees it: a component beside the body decides
// whether a like may show (the share of visitors showing one, the first
// likes forced, a random draw), counts the likes showing in the level and
// pays a collected like.
#include "Game/types/LikeType.h"

namespace Bustlefield::Visitors {

class IVisitorLike {
public:
    virtual ~IVisitorLike() = default;
    virtual bool LikeEnabled() const = 0;
    virtual bool ShowingLike() const = 0;
    virtual void CheckIfShowLikePossible(LikeType type, bool forceShow) = 0;
    // Nothing when no like shows; a collected like pays its reward × likeBoost.
    virtual void HideLike(bool collectMoney, float likeBoost) = 0;
};

// The bubble that shows a visitor's like (None hides it).
class ILikeBubble {
public:
    virtual ~ILikeBubble() = default;
    virtual void SetLikeObject(LikeType type) = 0;
};

}  // namespace Bustlefield::Visitors
