#pragma once
// FriendGarage: another player's trains: a header with the player's number,
// head and alias and a summary of trains and stations, a strip of the
// trains' pictures stepped through one at a time, the selected train's data
// and a button to that train type's achievements.
#include <memory>
#include <vector>

#include "scene/Node.h"

class AvatarLoader;
class CGPlayerAchieveListElement;
class CGPlayerTrainListElement;
class MyButton;
class MyLabelTTF;

class FriendGarage : public engine::Node {
public:
    static FriendGarage* create() { return engine::createObject<FriendGarage>(); }
    FriendGarage() = default;
    ~FriendGarage() override;
    bool init() override;
    void onEnter() override;

    void ShowTrainListPlayer(int playerId);
    void ShowTrainInfo(int index);
    void OnClickPreTrain(engine::Ref* sender);
    void OnClickNextTrain(engine::Ref* sender);
    void OnClickAchieve(engine::Ref* sender);
    void OnClickReturn(engine::Ref* sender);
    // The head-info cache answered for the shown player.
    void OnPhileOk(engine::Node* node, void* data);

    // The visited player's achievements, read by the achievement hall in
    // friend mode; the garage keeps them.
    std::vector<CGPlayerAchieveListElement*> getAchieveVec() const;
    void SetAchieveVec(const std::vector<CGPlayerAchieveListElement>& list);
    const std::vector<std::shared_ptr<CGPlayerTrainListElement>>& GetTrains() const { return m_vTrains; }
    int GetIndex() const { return m_iIndex; }
    int GetSelectedType() const { return m_iSelectedType; }
    int GetPlayerId() const { return m_iPlayerId; }
    engine::Node* GetStrip() const { return m_pStrip; }
    engine::Node* GetInfo() const { return m_pInfo; }
    MyButton* GetPre() const { return m_pPre; }
    MyButton* GetNext() const { return m_pNext; }
    MyButton* GetAchieve() const { return m_pAchieveBtn; }
    MyLabelTTF* GetSummary() const { return m_pSummary; }

private:
    void Build();
    void FreshArrows();
    void DropHeadCallback();

    bool m_bBuilt = false;
    engine::Node* m_pStrip = nullptr;
    engine::Node* m_pInfo = nullptr;
    float m_fSpacing = 180.f;
    float m_fFirstX = 450.f;
    int m_iIndex = 0;
    std::vector<std::shared_ptr<CGPlayerTrainListElement>> m_vTrains;
    std::vector<std::shared_ptr<CGPlayerAchieveListElement>> m_vAchieves;
    int m_iSelectedType = 0;
    int m_iPlayerId = -1;
    AvatarLoader* m_pAvatar = nullptr;
    MyLabelTTF* m_pAlias = nullptr;
    MyLabelTTF* m_pNumber = nullptr;
    MyLabelTTF* m_pSummary = nullptr;
    MyButton* m_pPre = nullptr;
    MyButton* m_pNext = nullptr;
    MyButton* m_pAchieveBtn = nullptr;
};
