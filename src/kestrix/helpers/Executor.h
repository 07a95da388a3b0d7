#pragma once

#include "kestrix/helpers/AnyKey.h"
#include "kestrix/helpers/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix {

// Runs per-frame jobs while their condition holds; a job whose condition fails ends
// (its break action runs) and leaves the list.
class Executor : public Singleton<Executor> {
public:
    static inline const std::string kTypeName = "Executor";

    class Item;
    using ItemPtr = std::shared_ptr<Item>;

    class Item : public std::enable_shared_from_this<Item> {
    public:
        AnyKey key;
        std::function<bool()> condition;
        std::function<void()> runAction;
        std::function<void()> breakAction;
        std::function<void(bool)> pauseAction;
        int priority = 0;

        ItemPtr SetKey(AnyKey k);
        ItemPtr SetCondition(std::function<bool()> f);
        ItemPtr SetRunAction(std::function<void()> f);
        ItemPtr SetBreakAction(std::function<void()> f);
        ItemPtr SetPauseAction(std::function<void(bool)> f);
        ItemPtr SetPriority(int p);

        bool isBroken() const { return m_IsBroken; }
        bool isPaused() const { return m_IsPaused; }
        void SetPaused(bool value);

        // Each starts the job (the executor is made on demand) and returns the job
        // that is running. A job without a condition is refused with an exception.
        ItemPtr Run();
        // Leaves a running job with an equal key alone and returns it.
        ItemPtr RunUnique();
        // Takes the place of a running job with an equal key unless that one has a
        // higher priority; the replaced job is not ended.
        ItemPtr RunReplace();
        void Break();

    private:
        friend class Executor;
        bool m_IsBroken = false;
        bool m_IsPaused = false;
    };

    std::vector<ItemPtr> items;

    static ItemPtr NewItem(AnyKey key = {}, std::function<bool()> condition = {},
                           std::function<void()> runAction = {}, std::function<void()> breakAction = {},
                           std::function<void(bool)> pauseAction = {}, int priority = 0);
    // Running jobs with an equal key (none while no executor exists).
    static ItemPtr FindItem(const AnyKey& key);
    static std::vector<ItemPtr> FindItems(const AnyKey& key);

    void Update() override;

private:
    int IndexOf(const AnyKey& key) const;
    void Remove(const Item* item);

    int passIndex = -1;  // the job being visited by this frame's pass
};

}  // namespace Kestrix
