#pragma once
// AlliancePlayerCell: what the alliance's player cards share: the dark card,
// the running number, the player's head over a button that opens the
// player's garage, the name the head info brings, and one action button.
#include "scene/Callbacks.h"
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyButton;
class MyLabelTTF;
class MyMenu;

class AlliancePlayerCell : public ICellRenderer {
public:
    ~AlliancePlayerCell() override;

    void OnClickVisit(engine::Ref* sender);
    // The head info of the shown player arrived (data: PHIData).
    void OnPhileOk(engine::Node* node, void* data);

    int GetPlayerId() const { return m_iPlayerId; }
    MyButton* GetActionButton() const { return m_pActionButton; }
    MyButton* GetVisitButton() const { return m_pVisitButton; }
    MyLabelTTF* GetNameLabel() const { return m_pNameLabel; }

protected:
    AlliancePlayerCell() = default;
    // Drops the card drawn before (and its head callback) and starts a new
    // one: the card picture in a fresh container.
    void Restart();
    // The menu with the action button at (90, 0), labelled, calling the
    // handler, and the garage button under the head.
    MyMenu* AddButtons(engine::MenuHandler action, const char* label, bool actionEnabled, bool visitEnabled);
    // The running number at the top left.
    void AddNumber(int number);
    // The head under the name label, asked for from the head-info cache.
    void AddHead(MyLabelTTF* nameLabel);

    int m_iPlayerId = 0;
    MyLabelTTF* m_pNameLabel = nullptr;
    engine::Node* m_pContainer = nullptr;

private:
    // Withdraws the head-info callback of the player shown before.
    void DropHead();
    int m_iHeadId = 0;
    AvatarLoader* m_pAvatar = nullptr;
    MyButton* m_pVisitButton = nullptr;
    MyButton* m_pActionButton = nullptr;
};
