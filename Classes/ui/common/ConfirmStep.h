#pragma once
// Confirm, then send. A screen (or list cell) asks a yes/no question and
// names its member that runs on yes; the guarded form puts the player's
// lock code in front of the action (GamePlayer::tryDoUnlock): the action
// runs at once when no code prompt showed, else on the prompt's "确定".
//
//   void PartCell::OnSold(engine::Ref*) {
//       ConfirmStep::AskGuarded(this, text, &PartCell::DoSell);     // "是" / "否"
//   }
//   void PartCell::DoSell(engine::Ref*) { g_pGamePlayer->ReqSalePart(id, 1); }
//
//   ConfirmStep::Ask(this, text, &Panel::DoBuy);                    // no lock code
//   ConfirmStep::Ask(this, text, &Panel::DoBuy, "确定", "取消");
//   ConfirmStep::Guarded(this, &Panel::DoBuild);                    // the lock code alone
//   ConfirmStep::AskBody(this, label, &Panel::DoBuy, "确定", "取消");  // a node as the body
//
// The step is a hidden child of the asker, so an answer that comes after
// the asker left the screen (a closed panel, a cell freed by a refresh)
// reaches nobody.
#include <string>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyMsgBox;

class ConfirmStep : public engine::Node {
public:
    template <class T>
    static ConfirmStep* Ask(T* asker, const std::string& text, void (T::*yes)(engine::Ref*),
                            const char* yesCaption = "是", const char* noCaption = "否",
                            void (T::*no)(engine::Ref*) = nullptr) {
        return Start(asker, text, engine::handler(yes), no != nullptr ? engine::handler(no) : nullptr, yesCaption,
                     noCaption, false);
    }
    template <class T>
    static ConfirmStep* AskGuarded(T* asker, const std::string& text, void (T::*yes)(engine::Ref*),
                                   const char* yesCaption = "是", const char* noCaption = "否") {
        return Start(asker, text, engine::handler(yes), nullptr, yesCaption, noCaption, true);
    }
    // The box shows the node as its body and no text.
    template <class T>
    static ConfirmStep* AskBody(T* asker, engine::Node* body, void (T::*yes)(engine::Ref*),
                                const char* yesCaption = "是", const char* noCaption = "否") {
        return Start(asker, std::string(), engine::handler(yes), nullptr, yesCaption, noCaption, false, body);
    }
    // The lock code alone: runs the action now when no prompt shows.
    template <class T>
    static void Guarded(T* asker, void (T::*action)(engine::Ref*)) {
        RunGuarded(asker, engine::handler(action));
    }

    ConfirmStep() = default;
    ~ConfirmStep() override = default;
    using engine::Node::init;
    bool init(engine::Node* asker, engine::MenuHandler yes, engine::MenuHandler no, bool guarded);

    // The box's answers and the lock prompt's "确定".
    void OnYes(engine::Ref* box);
    void OnNo(engine::Ref* box);
    void OnUnlocked(engine::Ref* box);

private:
    static ConfirmStep* Start(engine::Node* asker, const std::string& text, engine::MenuHandler yes,
                              engine::MenuHandler no, const char* yesCaption, const char* noCaption, bool guarded,
                              engine::Node* body = nullptr);
    static void RunGuarded(engine::Node* asker, engine::MenuHandler action);
    static void DropClosed(engine::Node* asker, MyMsgBox* box);
    void Finish(engine::MenuHandler action, engine::Ref* box);

    engine::Node* m_pAsker = nullptr;
    engine::MenuHandler m_pYes = nullptr;
    engine::MenuHandler m_pNo = nullptr;
    bool m_bGuarded = false;
};
