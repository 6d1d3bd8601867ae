/*
 * A list cell that is filled once through SetData and then holds plain pointers to the nodes it
 * built, for its own callbacks and the getters.
 */
#pragma once
// TopListCell: one ranking row of the toplists, the contest rankings and
// the task event's ranking; what it shows follows the item's flag.
#include <vector>

#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class CGAsfHelperElement;
class MyButton;
class MyLabelTTF;

class TopListCell : public ICellRenderer {
public:
    static TopListCell* create();
    TopListCell() = default;
    ~TopListCell() override;
    void SetData(int index, void* item) override;

    void OnClickVisit(engine::Ref* sender);
    void OnClickAsfHelper(engine::Ref* sender);
    void OptPhile(int id);
    void OnPhileOk(engine::Node* node, void* data);

    int GetPlayerId() const { return playerId; }
    int GetFlag() const { return flag; }
    AvatarLoader* GetAvatar() const { return avatar; }
    MyLabelTTF* GetAliasLabel() const { return aliasLabel; }
    MyButton* GetVisitButton() const { return m_pVisit; }
    MyButton* GetHelperButton() const { return m_pHelper; }
    engine::Node* GetRowNode() const { return m_pRow; }

private:
    // Stays -1 until a row has been read; on alliance rows it is the leader's id.
    int playerId = -1;
    int flag = -1;
    AvatarLoader* avatar = nullptr;
    MyLabelTTF* aliasLabel = nullptr;
    // Borrowed from ToplistPanel and never freed here; it is valid until that panel clears its
    // helper map.
    const std::vector<CGAsfHelperElement*>* assistAlliances = nullptr;
    engine::Node* m_pRow = nullptr;
    MyButton* m_pVisit = nullptr;
    MyButton* m_pHelper = nullptr;
    // True once a profile was asked for, which tells the destructor that a callback may need
    // removing.
    bool m_bAsked = false;
};
