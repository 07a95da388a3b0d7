/*
 * Keeps a list of jobs and visits them in order once per Update. A job is built with NewItem and
 * the setters and enters the list through Run, RunUnique or RunReplace. While its condition holds
 * its run action is called; when the condition fails, Break takes it off the list and calls its
 * break action. Callbacks may add or remove jobs during the pass, and passIndex keeps the visit in
 * step.
 */
#include "kestrix/helpers/Executor.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrix {

using ItemPtr = Executor::ItemPtr;

// The setters return the job itself for chaining, which requires that a shared_ptr already owns
// it, as NewItem ensures.
ItemPtr Executor::Item::SetKey(AnyKey k) {
    key = std::move(k);
    return shared_from_this();
}
ItemPtr Executor::Item::SetCondition(std::function<bool()> f) {
    condition = std::move(f);
    return shared_from_this();
}
ItemPtr Executor::Item::SetRunAction(std::function<void()> f) {
    runAction = std::move(f);
    return shared_from_this();
}
ItemPtr Executor::Item::SetBreakAction(std::function<void()> f) {
    breakAction = std::move(f);
    return shared_from_this();
}
ItemPtr Executor::Item::SetPauseAction(std::function<void(bool)> f) {
    pauseAction = std::move(f);
    return shared_from_this();
}
ItemPtr Executor::Item::SetPriority(int p) {
    priority = p;
    return shared_from_this();
}

void Executor::Item::SetPaused(bool value) {
    m_IsPaused = value;
    if (pauseAction) pauseAction(value);
}

namespace {
void RequireCondition(const Executor::Item& item) {
    if (!item.condition) throw std::invalid_argument("an executor job needs a condition");
}
}  // namespace

ItemPtr Executor::Item::Run() {
    RequireCondition(*this);
    instance()->items.push_back(shared_from_this());
    return shared_from_this();
}

// If an equal key is already listed, this job is not started. Two empty keys are equal, so jobs
// without a key block each other here.
ItemPtr Executor::Item::RunUnique() {
    RequireCondition(*this);
    Executor* e = instance();
    int i = e->IndexOf(key);
    if (i >= 0) return e->items[static_cast<size_t>(i)];
    e->items.push_back(shared_from_this());
    return shared_from_this();
}

ItemPtr Executor::Item::RunReplace() {
    RequireCondition(*this);
    Executor* e = instance();
    int i = e->IndexOf(key);
    if (i < 0) {
        e->items.push_back(shared_from_this());
        return shared_from_this();
    }
    ItemPtr& existing = e->items[static_cast<size_t>(i)];
    // Equal priority replaces: against a running 5, a new 5 takes its place in the list, while a
    // new 4 is dropped and the running job is returned.
    if (existing->priority > priority) return existing;
    existing = shared_from_this();
    return existing;
}

void Executor::Item::Break() {
    if (m_IsBroken) return;
    // Set before the break action runs, so a Break called from inside it returns at once. The job
    // has also left the list by then, so the action can start another with the same key.
    m_IsBroken = true;
    ItemPtr keep = shared_from_this();  // the list may hold the last reference
    // Tested first so that ending a job does not create an executor.
    if (HasInstance()) instance()->Remove(this);
    if (breakAction) breakAction();
}

ItemPtr Executor::NewItem(AnyKey key, std::function<bool()> condition, std::function<void()> runAction,
                          std::function<void()> breakAction, std::function<void(bool)> pauseAction,
                          int priority) {
    auto item = std::make_shared<Item>();
    item->key = std::move(key);
    item->condition = std::move(condition);
    item->runAction = std::move(runAction);
    item->breakAction = std::move(breakAction);
    item->pauseAction = std::move(pauseAction);
    item->priority = priority;
    return item;
}

ItemPtr Executor::FindItem(const AnyKey& key) {
    if (!HasInstance()) return nullptr;
    Executor* e = instance();
    int i = e->IndexOf(key);
    return i < 0 ? nullptr : e->items[static_cast<size_t>(i)];
}

std::vector<ItemPtr> Executor::FindItems(const AnyKey& key) {
    std::vector<ItemPtr> out;
    if (!HasInstance()) return out;
    for (auto& item : instance()->items)
        if (item->key == key) out.push_back(item);
    return out;
}

int Executor::IndexOf(const AnyKey& key) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->key == key) return static_cast<int>(i);
    return -1;
}

void Executor::Remove(const Item* item) {
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemPtr& p) { return p.get() == item; });
    if (it == items.end()) return;
    // With A, B, C and B being visited (passIndex 1), removing B or A lowers passIndex to 0, and
    // the loop's increment then lands on C at place 1. Removing C leaves it unchanged. Between
    // passes it is -1, so nothing is adjusted.
    int index = static_cast<int>(it - items.begin());
    items.erase(it);
    // The pass goes on with the job that moved into the freed place.
    if (index <= passIndex) --passIndex;
}

void Executor::Update() {
    // The destructor resets the index even when a callback throws.
    struct PassEnd {
        int& index;
        ~PassEnd() { index = -1; }
    } end{passIndex};
    // The size is read on every turn, so a job added during the pass is visited in the same frame.
    for (passIndex = 0; passIndex < static_cast<int>(items.size()); ++passIndex) {
        // This copy keeps the job alive if its own callback removes or replaces it.
        ItemPtr item = items[static_cast<size_t>(passIndex)];
        // A paused job's condition is not evaluated either, so it cannot end while paused.
        if (item->isPaused() || item->isBroken()) continue;
        if (item->condition()) {
            if (item->runAction) item->runAction();
        } else {
            item->Break();
        }
    }
}

}  // namespace Kestrix

using Kestrix::Executor;
ZAN_REGISTER_COMPONENT(Executor) {
    type.Field("dontDestroyOnLoad", &Executor::dontDestroyOnLoad);
}
