/*
 * Message objects join one list on construction and leave it on destruction, so that a single call
 * can reset them.
 */
#include "kestrix/helpers/GameMessage.h"

namespace Kestrix {

IGameMessage::IGameMessage() {
    GameMessenger::List().push_back(this);
}

IGameMessage::~IGameMessage() {
    std::erase(GameMessenger::List(), this);
}

std::vector<IGameMessage*>& GameMessenger::List() {
    // A local static, so a global message may register before main in whatever order files
    // initialise.
    static std::vector<IGameMessage*> list;
    return list;
}

const std::vector<IGameMessage*>& GameMessenger::Messages() {
    return List();
}

void GameMessenger::Initialise() {
    for (IGameMessage* m : List()) m->Reset();
}

}  // namespace Kestrix
