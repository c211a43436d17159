// Contacts queued during a step and delivered after it: pairs, stays and their listeners.
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

using namespace PhysicsDetail;

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    if (ignore[fa->GetFilterData().groupIndex & 31] & (1u << (fb->GetFilterData().groupIndex & 31))) return false;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || !a->gameObject() || !b->gameObject()) return false;
    // The layer the fixtures were filtered for (kept current by the sync before each step):
    // the broad phase asks this for every overlapping pair, a crowd's worth each step.
    int la = (a->m_filteredLayer >= 0 ? a->m_filteredLayer : a->gameObject()->layer()) & 31;
    int lb = (b->m_filteredLayer >= 0 ? b->m_filteredLayer : b->gameObject()->layer()) & 31;
    return !(ignore[la] & (1u << lb));
}

void PhysicsWorld2D::Queue(b2Contact* contact, bool begin) {
    if (suppress || tearingDown) return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Event e;
    e.begin = begin;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    e.idA = IdOf(a);
    e.idB = IdOf(b);
    e.a = a->weak_from_this();
    e.b = b->weak_from_this();
    e.hintA = a;
    e.hintB = b;
    if (begin && !e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        e.normal = FromB2(wm.normal);
        for (int i = 0; i < n; ++i) e.points.push_back(FromB2(wm.points[i]));
        e.separation = n > 0 ? wm.separations[0] : 0;
        e.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        e.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    }
    queue.push_back(std::move(e));
}

void PhysicsWorld2D::CollectListeners(GameObject* go, unsigned wanted, std::vector<Component*>& listeners) {
    const auto& comps = go->components();
    const uint8_t* at = nullptr;
    size_t count = 0;
    if ((wanted & Behaviour::kTriggerHooks) && go->HearingList(at, count)) {
        bool shrank = false;
        for (size_t k = 0; k < count; ++k) {
            const auto& comp = comps[at[k]];
            auto* b = static_cast<Behaviour*>(comp.get());
            if (b->MayHave(wanted)) listeners.push_back(comp.get());
            else if (!b->MayHave(Behaviour::kTriggerHooks)) shrank = true;
        }
        if (shrank) go->ForgetBehaviourHooks();
        return;
    }
    size_t hearing = 0;
    for (const auto& comp : comps)
        if (Behaviour* b = AsBehaviour(comp.get())) {
            if (b->MayHave(wanted)) listeners.push_back(comp.get());
            if (b->MayHave(Behaviour::kTriggerHooks) && !b->IsDestroyed()) ++hearing;
        }
    if ((wanted & Behaviour::kTriggerHooks) && hearing <= GameObject::kHearingSlots) go->ForgetBehaviourHooks();
}

void PhysicsWorld2D::DeliverTo(Kind kind, bool trigger, Collider2D* self, Collider2D* other, const Event& info, bool selfIsA, Holder& holder) {
    // The other side's callbacks may have destroyed this collider's object at
    // once: the collider is held, its object and transform may be gone, and
    // nobody of it is left to tell.
    if (holder.lost || self->IsDestroyed()) return;
    GameObject* targets[2] = {self->gameObject(), BodyObjectElsewhere(self)};
    // The body's object is read after the collider's own listeners, which may
    // destroy it at once: held until then (found destroyed, it is passed over).
    const std::shared_ptr<GameObject> keepBody = targets[1] ? targets[1]->shared_from_this() : nullptr;
    if (static_cast<int>(deliveryBuffers.size()) <= deliveryDepth) deliveryBuffers.resize(deliveryDepth + 1);
    DeliveryBuffers& buffers = deliveryBuffers[deliveryDepth];
    Collision2D& col = buffers.collision;
    if (!trigger) {
        col.contacts.clear();
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->IsDestroyed() ? nullptr : BodyOf(other);  // its transform may be gone (see above)
        col.gameObject = other->gameObject();
        Vector2 vs = selfIsA ? info.velocityA : info.velocityB;
        Vector2 vo = selfIsA ? info.velocityB : info.velocityA;
        col.relativeVelocity = vo - vs;
        Vector2 n = selfIsA ? -info.normal : info.normal;
        for (auto& p : info.points) col.contacts.push_back({p, n, info.separation});
    }
    const unsigned wanted = Wanted(kind, trigger);
    for (GameObject* go : targets) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        // Most objects in a crowd's contacts have nobody who hears them.
        if (!(go->BehaviourHooks() & wanted)) continue;
        // A copy of the behaviours: callbacks may add or remove components
        // (the others, a transform, never hear anything and are not listed).
        auto& listeners = buffers.listeners;
        listeners.clear();
        // Only behaviours whose type has code for the callback: a walker's
        // dozen parts hear its enters and exits once, and only its own
        // script after that.
        CollectListeners(go, wanted, listeners);
        // None any more (their types turned out to have none): asked again next time.
        if (listeners.empty()) {
            go->ForgetBehaviourHooks();
            continue;
        }
        ++heardCount;
        holder.Hold();
        // Those after the first to be told are held (its callback may destroy
        // them); a stay's, all of them, for the run of stays to this object.
        auto& held = buffers.held;
        size_t first = 0;
        while (first < listeners.size() && !static_cast<Behaviour*>(listeners[first])->isActiveAndEnabled()) ++first;
        const bool run = kind == Kind::Stay && listeners.size() > 1;
        if (!run || !buffers.HeldFor(go)) {
            buffers.LetGoOfRun();
            if (run) {
                for (Component* listener : listeners) held.push_back(listener->shared_from_this());
                buffers.heldFor = go;
            } else {
                for (size_t k = first + 1; k < listeners.size(); ++k) held.push_back(listeners[k]->shared_from_this());
            }
        }
        ++deliveryDepth;
        for (size_t k = first; k < listeners.size(); ++k) {
            auto* b = static_cast<Behaviour*>(listeners[k]);
            if (holder.lost) break;
            if (!b->isActiveAndEnabled()) continue;
            if (trigger) {
                if (kind == Kind::Enter) b->OnTriggerEnter2D(other);
                else if (kind == Kind::Stay) b->OnTriggerStay2D(other);
                else b->OnTriggerExit2D(other);
            } else {
                if (kind == Kind::Enter) b->OnCollisionEnter2D(col);
                else if (kind == Kind::Stay) b->OnCollisionStay2D(col);
                else b->OnCollisionExit2D(col);
            }
        }
        --deliveryDepth;
        listeners.clear();
        if (!run) held.clear();
    }
}

uint32_t PhysicsWorld2D::FindPair(const PairKey& k) const {
    if (pairIndex.empty()) return kNoSlot;
    const size_t mask = pairIndex.size() - 1;
    for (size_t i = HashKey(k) & mask;; i = (i + 1) & mask) {
        const IndexEntry& e = pairIndex[i];
        if (e.slot == kNoSlot) return kNoSlot;
        if (e.key == k) return e.slot;
    }
}

void PhysicsWorld2D::Place(const IndexEntry& entry) {
    const size_t mask = pairIndex.size() - 1;
    size_t i = HashKey(entry.key) & mask;
    while (pairIndex[i].slot != kNoSlot) i = (i + 1) & mask;
    pairIndex[i] = entry;
}

void PhysicsWorld2D::Index(const PairKey& k, uint32_t slot) {
    if ((indexed + 1) * 2 > pairIndex.size()) {
        std::vector<IndexEntry> old = std::move(pairIndex);
        pairIndex.assign(std::max<size_t>(1024, old.size() * 2), IndexEntry{});
        for (const IndexEntry& e : old)
            if (e.slot != kNoSlot) Place(e);
    }
    Place({k, slot});
    ++indexed;
}

void PhysicsWorld2D::Unindex(const PairKey& k) {
    const size_t mask = pairIndex.size() - 1;
    size_t i = HashKey(k) & mask;
    while (pairIndex[i].slot != kNoSlot && !(pairIndex[i].key == k)) i = (i + 1) & mask;
    if (pairIndex[i].slot == kNoSlot) return;
    --indexed;
    // The entries after it that it stood in the way of move back (no tombstones).
    for (size_t j = i;;) {
        pairIndex[i].slot = kNoSlot;
        for (;;) {
            j = (j + 1) & mask;
            if (pairIndex[j].slot == kNoSlot) return;
            const size_t home = HashKey(pairIndex[j].key) & mask;
            if (i <= j ? (home <= i || home > j) : (home <= i && home > j)) break;
        }
        pairIndex[i] = pairIndex[j];
        i = j;
    }
}

uint32_t PhysicsWorld2D::BeginPair(const PairKey& k) {
    uint32_t at;
    if (!freeSlots.empty()) {
        at = freeSlots.back();
        freeSlots.pop_back();
        // The begin after the next takes the slot below: its first line and its
        // key are written (a collision's contact too), fetched now.
        if (freeSlots.size() >= 2) {
            const PairSlot* next = &pairSlots[freeSlots[freeSlots.size() - 2]];
            __builtin_prefetch(next, 1);
            __builtin_prefetch(&next->key, 1);
        }
    } else {
        at = pairSlots.size();
        pairSlots.emplace_back();
        slotMarks.emplace_back();
    }
    pairSlots[at].key = k;
    slotMarks[at].alive = 1;
    slotMarks[at].inStays = 0;
    Index(k, at);
    return at;
}

void PhysicsWorld2D::Wait(uint32_t at, const PairKey& k, const Pair& p) {
    Waiting& w = waiting.emplace_back();
    w.stay.key = k;
    w.stay.hintA = p.hintA;
    w.stay.hintB = p.hintB;
    w.stay.slot = at;
    w.stay.trigger = p.trigger;
    w.enteredStep = stepNumber;
}

void PhysicsWorld2D::EndPair(uint32_t at, const PairKey& k) {
    slotMarks[at].alive = 0;
    Unindex(k);
    if (slotMarks[at].inStays) endedStays.push_back(k);
}

void PhysicsWorld2D::FreeSlot(uint32_t at) {
    PairSlot& slot = pairSlots[at];
    SlotMark& mark = slotMarks[at];
    // Lets go of the colliders' handles. A trigger's contact was never kept
    // (it is as a free slot has it): its slot's first line alone is written.
    if (mark.trigger) {
        slot.pair.a.reset();
        slot.pair.b.reset();
    } else {
        slot.pair = Pair{};
    }
    mark.count = 0;
    mark.inStays = 0;
    ++mark.gen;
    freeSlots.push_back(at);
}

void PhysicsWorld2D::LetGo(uint32_t at) {
    if (dispatchDepth > 1) parkedSlots.push_back(at);
    else FreeSlot(at);
}

namespace {
constexpr size_t kLongPairList = 64;

// Both ids below 2^32 (four billion colliders would have to come first):
// packed, the keys' order is the pairs'.
bool Packable(const PhysicsWorld2D::PairKey& k) { return ((k.first | k.second) >> 32) == 0; }
uint64_t Pack(const PhysicsWorld2D::PairKey& k) { return k.first << 32 | k.second; }

// By a radix of bytes, those that differ alone: a step's few hundred keys
// with no compares to mispredict. Keys of live pairs are unique, so the order
// is the one any sort by key gives.
void RadixSort(std::vector<PhysicsWorld2D::KeyedAt>& v, std::vector<PhysicsWorld2D::KeyedAt>& scratch) {
    if (v.size() < 2) return;
    uint32_t counts[8][256] = {};
    for (const auto& e : v)
        for (int d = 0; d < 8; ++d) ++counts[d][(e.key >> (8 * d)) & 255];
    scratch.resize(v.size());
    for (int d = 0; d < 8; ++d) {
        uint32_t* c = counts[d];
        if (c[(v[0].key >> (8 * d)) & 255] == v.size()) continue;  // one digit throughout
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            const uint32_t n = c[b];
            c[b] = sum;
            sum += n;
        }
        for (const auto& e : v) scratch[c[(e.key >> (8 * d)) & 255]++] = e;
        v.swap(scratch);
    }
}
}  // namespace

void PhysicsWorld2D::SortJoining() {
    keyed.clear();
    for (uint32_t i = 0; i < joining.size(); ++i) {
        if (!Packable(joining[i].key)) {
            std::sort(joining.begin(), joining.end(), [](const Stay& x, const Stay& y) { return x.key < y.key; });
            return;
        }
        keyed.push_back({Pack(joining[i].key), i});
    }
    RadixSort(keyed, keyedScratch);
    joiningScratch.clear();
    for (const KeyedAt& e : keyed) joiningScratch.push_back(joining[e.at]);
    joining.swap(joiningScratch);
}

void PhysicsWorld2D::SortEnded() {
    keyed.clear();
    for (const PairKey& k : endedStays) {
        if (!Packable(k)) {
            std::sort(endedStays.begin(), endedStays.end());
            return;
        }
        keyed.push_back({Pack(k), 0});
    }
    RadixSort(keyed, keyedScratch);
    for (size_t i = 0; i < keyed.size(); ++i) endedStays[i] = {keyed[i].key >> 32, keyed[i].key & 0xFFFFFFFFu};
}

void PhysicsWorld2D::NotePair(const Collider2D* where, uint32_t at) {
    if (!where) return;
    auto& refs = const_cast<Collider2D*>(where)->m_pairRefs;
    if (refs.size() == refs.capacity()) {
        refs.erase(std::remove_if(refs.begin(), refs.end(), [this](const auto& r) { return !Live(r); }), refs.end());
        // Room for as many again before the next look: an aura in a crowd
        // holds thousands of live pairs, and a list left nearly full would be
        // walked whole (a slot read for each) every few pairs it begins. A
        // short list (a walker's few) is cheap to walk and grows as it did.
        if (refs.capacity() >= kLongPairList && refs.size() * 2 > refs.capacity()) refs.reserve(refs.capacity() * 2);
    }
    refs.emplace_back(at, slotMarks[at].gen);
}

bool PhysicsWorld2D::Quiet(Collider2D* c, unsigned wanted) {
    if (!(c->m_bodyKnown && c->m_bodyOnObject && c->m_registered)) return false;
    GameObject* go = c->gameObject();
    if (go->BehaviourHooks() & wanted) return false;
    go->WatchHooks();
    c->m_quietWatched = true;
    return true;
}

PhysicsWorld2D::Hearing PhysicsWorld2D::HearingNow(const Collider2D* c, unsigned wanted) const {
    if (!c || c->IsDestroyed() || !c->gameObject()) return Hearing::Gone;
    Rigidbody2D* rb = nullptr;
    if (c->m_bodyKnown && c->m_bodyOnObject && c->m_registered) rb = c->m_cachedBody;
    else if (c->m_bodyKnown && c->m_cachedParent == c->m_transform->parent()) rb = LiveBody(c->m_cachedBody);
    else return Hearing::Maybe;
    GameObject* targets[2] = {c->gameObject(), nullptr};
    if (rb && !c->m_bodyOnObject && rb->gameObject() != c->gameObject()) targets[1] = rb->gameObject();
    for (GameObject* go : targets)
        if (go && !go->IsDestroyed() && go->activeInHierarchy() && MayBeTold(go, wanted)) return Hearing::Maybe;
    return Hearing::Nobody;
}

bool PhysicsWorld2D::MayBeTold(GameObject* go, unsigned wanted) {
    if (!(go->BehaviourHooks() & wanted)) return false;
    bool listed = false;
    for (const auto& comp : go->components())
        if (Behaviour* b = AsBehaviour(comp.get()); b && b->MayHave(wanted)) {
            if (b->isActiveAndEnabled()) return true;
            listed = true;
        }
    // Nobody listed at all: DeliverTo is to find that and forget the hooks.
    return !listed;
}

// Both asked twice of every stay of a step (the look ahead, then the loop): inlined there.
__attribute__((always_inline)) inline PhysicsWorld2D::Hearing PhysicsWorld2D::HearingOf(const Collider2D* c, unsigned wanted,
                                                                                      HearingMemo& memo, bool guess) const {
    HearingMemo::Entry& e = memo.At(c);
    if (c && e.c == c && e.wanted == wanted && (guess || e.hearing == Hearing::Maybe || e.heard == heardCount))
        return e.hearing;
    e = {c, wanted, heardCount, HearingNow(c, wanted)};
    return e.hearing;
}

__attribute__((always_inline)) inline bool PhysicsWorld2D::Unheard(const Stay& st, HearingMemo& memo, bool guess) const {
    const unsigned wanted = Wanted(st.trigger);
    const Hearing a = (st.quiet & 1u) ? Hearing::Nobody : HearingOf(st.hintA, wanted, memo, guess);
    if (a != Hearing::Nobody) return a == Hearing::Gone;
    return (st.quiet & 2u) || HearingOf(st.hintB, wanted, memo, guess) != Hearing::Maybe;
}

void PhysicsWorld2D::DeliverStay(size_t i, bool settled, bool trusted) {
    const Stay st = stays[i];
    const Pair& pair = pairSlots[st.slot].pair;
    Collider2D* a = settled ? Standing(st.hintA) : Peek(pair.a, pair.hintA);
    Collider2D* b = settled ? Standing(st.hintB) : Peek(pair.b, pair.hintB);
    if (!a || !b) return;
    // The sides not known quiet are looked at again (a walker's object
    // learns that it hears no stays over its first few).
    unsigned quiet = trusted ? st.quiet : 0u;
    if (quiet != 3u) {
        const uint64_t epoch = QuietEpoch();
        const unsigned wanted = Wanted(st.trigger);
        if (!(quiet & 1u) && Quiet(a, wanted)) quiet |= 1u;
        if (!(quiet & 2u) && Quiet(b, wanted)) quiet |= 2u;
        stays[i].quiet = static_cast<uint8_t>(quiet);
        stays[i].epoch = epoch;
    }
    if (quiet == 3u) return;
    // A standing trigger's stay reads nothing of its pair's slot (the
    // stay's entry has its flag); a collision's reads the contact there.
    Holder holder(*this, a, b);
    const uint64_t epoch = QuietEpoch();
    const unsigned long left = collidersLeft;
    if (!(quiet & 1u)) DeliverTo(Kind::Stay, st.trigger, a, b, pair.info, true, holder);
    // A's callbacks may have given B's object a behaviour that hears it.
    if (!(quiet & 2u) || QuietEpoch() != epoch || collidersLeft != left)
        DeliverTo(Kind::Stay, st.trigger, b, a, pair.info, false, holder);
}

void PhysicsWorld2D::Deliver(Kind kind, const Pair& pair, bool trigger) {
    Collider2D* a = Peek(pair.a, pair.hintA);
    Collider2D* b = Peek(pair.b, pair.hintB);
    if (!a || !b) return;  // one side is gone: nothing meaningful to tell
    Holder holder(*this, a, b);
    DeliverTo(kind, trigger, a, b, pair.info, true, holder);
    DeliverTo(kind, trigger, b, a, pair.info, false, holder);
}

void PhysicsWorld2D::EndPairsOf(Collider2D* c) {
    uint64_t id = IdOf(c);
    if (!id) return;
    auto& ended = endingScratch;
    ended.clear();
    auto& refs = c->m_pairRefs;
    size_t kept = 0;
    for (auto ref : refs) {
        if (!Live(ref)) continue;
        const PairSlot& slot = pairSlots[ref.first];
        if (slot.key.first == id || slot.key.second == id) ended.push_back(ref.first);
        else refs[kept++] = ref;  // of an id it had before: not this one's to end
    }
    refs.resize(kept);
    std::sort(ended.begin(), ended.end(), [this](uint32_t x, uint32_t y) { return pairSlots[x].key < pairSlots[y].key; });
    ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
    for (uint32_t at : ended) {
        deferredExits.push_back(pairSlots[at].pair);
        EndPair(at);
    }
}

void PhysicsWorld2D::FetchEvent(const Event& e) const {
    if (!pairIndex.empty()) {
        const PairKey key = KeyOf(e);
        __builtin_prefetch(&pairIndex[HashKey(key) & (pairIndex.size() - 1)]);
    }
    FetchSide(e.hintA, false);
    FetchSide(e.hintB, false);
}

void PhysicsWorld2D::FetchPairOf(const Event& e) const {
    const PairKey key = KeyOf(e);
    const uint32_t at = FindPair(key);
    if (at == kNoSlot) return;
    __builtin_prefetch(&slotMarks[at], 1);
    // A trigger's end reads its slot's first line; a collision's its contact too.
    if (e.trigger) __builtin_prefetch(&pairSlots[at]);
    else Fetch(&pairSlots[at], 0, sizeof(PairSlot) - 1);
}

void PhysicsWorld2D::FetchObjectsOf(const Event& e) const {
    if (!e.begin) {
        const PairKey key = KeyOf(e);
        const uint32_t at = FindPair(key);
        if (at == kNoSlot) return;
        for (const GameObject* go : {pairSlots[at].pair.objectA, pairSlots[at].pair.objectB}) Fetch(go, 48, 144);
        return;
    }
    // A begin's colliders are read only while they are known to be there
    // (queued without handles, or their handles live).
    for (const auto& [handle, c] : {std::pair{&e.a, e.hintA}, std::pair{&e.b, e.hintB}})
        if ((e.bare || !handle->expired()) && c && !c->IsDestroyed() && c->gameObject()) {
            Fetch(c->gameObject(), 48, 144);
            __builtin_prefetch(&c->m_pairRefs);
        }
}

void PhysicsWorld2D::FetchNotesOf(const Event& e) const {
    if (!e.begin) return;
    for (const auto& [handle, c] : {std::pair{&e.a, e.hintA}, std::pair{&e.b, e.hintB}})
        if ((e.bare || !handle->expired()) && c && !c->IsDestroyed()) {
            const auto& refs = c->m_pairRefs;
            if (refs.capacity()) __builtin_prefetch(refs.data() + refs.size(), 1);
            // And where its object lists the behaviours that hear it (a
            // walker's script among its parts: see CollectListeners).
            const GameObject* go = c->gameObject();
            const uint8_t* at = nullptr;
            size_t count = 0;
            if (go && go->HearingList(at, count))
                for (size_t k = 0; k < count; ++k)
                    if (at[k] < go->components().size()) __builtin_prefetch(&go->components()[at[k]]);
        }
}

void PhysicsWorld2D::TakeHandles() {
    barePending = false;
    for (auto* events : {&dispatching, &queue})
        for (Event& e : *events)
            if (e.bare) {
                e.a = HandleOf(e.hintA);
                e.b = HandleOf(e.hintB);
                e.bare = false;
            }
}

void PhysicsWorld2D::FlushExits() {
    if (tearingDown) deferredExits.clear();
    if (busy > 0) return;
    ++busy;
    while (!deferredExits.empty()) {
        auto exits = std::move(deferredExits);
        deferredExits.clear();
        for (auto& p : exits) Deliver(Kind::Exit, p);
    }
    --busy;
}

void PhysicsWorld2D::MakeStays() {
    if (dispatchDepth == 1) {
        for (uint32_t at : parkedSlots) FreeSlot(at);
        parkedSlots.clear();
    }
    joining.clear();
    size_t kept = 0;
    for (const Waiting& w : waiting) {
        const uint32_t at = w.stay.slot;
        if (!Alive(at)) LetGo(at);
        else if (w.enteredStep == stepNumber) waiting[kept++] = w;  // begun in this step: staying from the next
        else joining.push_back(w.stay);
    }
    waiting.resize(kept);
    if (joining.empty() && endedStays.empty()) return;
    // Keys are unique among live pairs: the order is the keys' alone.
    SortJoining();
    // The ended ones are told by their keys: the walk reads the stays alone.
    SortEnded();
    // Written over the list of the step before, sized once: nothing is
    // checked or grown per stay.
    staysNext.resize(stays.size() + joining.size());
    Stay* out = staysNext.data();
    const PairKey* ended = endedStays.data();
    const size_t endedCount = endedStays.size();
    size_t k = 0, j = 0;
    auto join = [&](const Stay& st) {
        slotMarks[st.slot].inStays = 1;
        *out++ = st;
    };
    for (const Stay& st : stays) {
        while (k < endedCount && ended[k] < st.key) ++k;
        if (k < endedCount && ended[k] == st.key) {
            ++k;
            leaving.push_back(st.slot);
            continue;
        }
        while (j < joining.size() && joining[j].key < st.key) join(joining[j++]);
        *out++ = st;
    }
    while (j < joining.size()) join(joining[j++]);
    staysNext.resize(static_cast<size_t>(out - staysNext.data()));
    stays.swap(staysNext);
    endedStays.clear();
    // Let go of in the order they left, a few ahead fetched: freeing a slot
    // writes its mark and first line (a collision's whole slot) and lets go
    // of its colliders' handles, whose counts lie just before each collider
    // (see FetchSide).
    const size_t n = leaving.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(&pairSlots[leaving[i + kAhead]], 1);
            __builtin_prefetch(&slotMarks[leaving[i + kAhead]], 1);
        }
        if (i + kAhead / 2 < n) {
            const uint32_t at = leaving[i + kAhead / 2];
            const Pair& p = pairSlots[at].pair;
            for (const Collider2D* c : {p.hintA, p.hintB})
                if (c) __builtin_prefetch(reinterpret_cast<const char*>(c) - 16, 1);
            if (!slotMarks[at].trigger) Fetch(&pairSlots[at], 64, sizeof(PairSlot) - 1);
        }
        LetGo(leaving[i]);
    }
    leaving.clear();
}

void PhysicsWorld2D::FetchStay(const Stay& st, bool objects, bool settled) const {
    // A standing trigger's stay reads nothing of its pair's slot (see DeliverStay).
    const bool slot = !settled || !st.trigger;
    if (!objects) {
        if (slot) __builtin_prefetch(&pairSlots[st.slot]);
        FetchSide(st.hintA, settled);
        FetchSide(st.hintB, settled);
        return;
    }
    // From the tag (which a trigger callback compares first) to the last
    // component lookup (which its GetComponent reads) on. Standing colliders
    // (fetched before) tell their objects themselves.
    const Pair& p = pairSlots[st.slot].pair;
    const GameObject* a = !slot ? (st.hintA ? st.hintA->gameObject() : nullptr) : p.objectA;
    const GameObject* b = !slot ? (st.hintB ? st.hintB->gameObject() : nullptr) : p.objectB;
    Fetch(a, 48, 144);
    Fetch(b, 48, 144);
}

void PhysicsWorld2D::Dispatch() {
    // Exits of shapes rebuilt by the sync before this step come first:
    // the new shapes' enters of this step follow them, and a walker
    // inside a rebuilt aura ends up inside it.
    FlushExits();
    ++busy;
    ++dispatchDepth;
    // Swapped with a buffer kept between steps: events queued by callbacks wait for the next step.
    dispatching.clear();
    dispatching.swap(queue);
    for (size_t i = 0; auto& e : dispatching) {
        if (++i + kAhead <= dispatching.size()) FetchEvent(dispatching[i + kAhead - 1]);
        if (i + kAhead / 2 <= dispatching.size()) FetchPairOf(dispatching[i + kAhead / 2 - 1]);
        if (i + kAhead / 4 <= dispatching.size()) FetchObjectsOf(dispatching[i + kAhead / 4 - 1]);
        if (i < dispatching.size()) FetchNotesOf(dispatching[i]);
        const PairKey key = KeyOf(e);
        if (e.begin) {
            const uint32_t found = FindPair(key);
            if (found != kNoSlot) {
                ++slotMarks[found].count;
                continue;
            }
            const uint32_t at = BeginPair(key);
            Pair& p = pairSlots[at].pair;
            slotMarks[at].count = 1;
            slotMarks[at].trigger = e.trigger;
            p.trigger = e.trigger;
            if (e.bare) {
                // No collider has left the world since it was queued: both are there.
                p.hintA = e.hintA;
                p.hintB = e.hintB;
                p.a = HandleOf(e.hintA);
                p.b = HandleOf(e.hintB);
                e.bare = false;
            } else {
                p.hintA = e.a.expired() ? nullptr : e.hintA;
                p.hintB = e.b.expired() ? nullptr : e.hintB;
                // The pair takes the event's handles; its copy of the event keeps the contact alone.
                p.a = std::move(e.a);
                p.b = std::move(e.b);
            }
            p.objectA = p.hintA ? p.hintA->gameObject() : nullptr;
            p.objectB = p.hintB ? p.hintB->gameObject() : nullptr;
            if (!e.trigger) p.info = e;
            Wait(at, key, p);
            NotePair(p.hintA, at);
            NotePair(p.hintB, at);
            // The slot holds still through the callbacks, ended or not.
            Deliver(Kind::Enter, p);
        } else {
            const uint32_t at = FindPair(key);
            if (at == kNoSlot) continue;
            SlotMark& mark = slotMarks[at];
            if (--mark.count <= 0) {
                EndPair(at, key);
                Deliver(Kind::Exit, pairSlots[at].pair, mark.trigger);
            }
        }
    }
    MakeStays();
    // The loop reads each stay's entry as it reaches it: a callback may end
    // pairs (their stays of this step are still told) or begin nothing.
    const unsigned long left = collidersLeft;
    const size_t n = stays.size();
    // Most stays are told unheard from their entries alone; the pairs of
    // the others are fetched well ahead, found by a look further on (a
    // guess: each stay is looked at again when its turn comes).
    constexpr size_t kRing = 16;
    size_t ring[kRing];
    size_t head = 0, tail = 0, scan = 0;
    HearingMemo memo;
    for (size_t i = 0; i < n && i < stays.size(); ++i) {
        const size_t end = std::min(n, stays.size());
        const uint64_t epoch = QuietEpoch();
        const bool settled = collidersLeft == left;
        while (head != tail && ring[head % kRing] <= i) ++head;
        scan = std::max(scan, i + 1);
        while (tail - head < kRing && scan < end) {
            const Stay& ahead = stays[scan];
            if (!(settled && ahead.epoch == epoch && Unheard(ahead, memo, true))) {
                FetchStay(ahead, false, settled);
                ring[tail++ % kRing] = scan;
                if (tail - head > kRing / 2) {
                    const size_t near = ring[(tail - 1 - kRing / 2) % kRing];
                    if (near < stays.size()) FetchStay(stays[near], true, settled);
                }
            }
            ++scan;
        }
        const Stay& st = stays[i];
        const bool trusted = st.epoch == epoch && settled;
        if (trusted && Unheard(st, memo)) continue;
        DeliverStay(i, settled, trusted);
    }
    if (static_cast<size_t>(deliveryDepth) < deliveryBuffers.size()) deliveryBuffers[deliveryDepth].LetGoOfRun();
    --dispatchDepth;
    --busy;
    FlushExits();
}

bool PhysicsWorld2D::Touching(const Collider2D* a, const Collider2D* b) const {
    uint64_t x = IdOf(a), y = IdOf(b);
    if (!x || !y) return false;
    const uint32_t at = FindPair(x < y ? std::make_pair(x, y) : std::make_pair(y, x));
    return at != kNoSlot && slotMarks[at].count > 0;
}

}  // namespace Engine
