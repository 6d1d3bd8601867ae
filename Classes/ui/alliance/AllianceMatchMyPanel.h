#pragma once
// AllianceMatchMyPanel: "今日赛况", today's own knock-out pairing: both
// alliances with their leaders' heads, total contributions and bets, and
// the leader's bet typed as "亿" and "万" parts.
#include <cstdint>
#include <memory>
#include <string>

#include "scene/Layer.h"

class AvatarLoader;
class CGGetMyAllianceMatchRes;
class MyInput;
class MyLabelTTF;
namespace engine {
class Sprite;
}

class AllianceMatchMyPanel : public engine::Layer {
public:
    static AllianceMatchMyPanel* create() { return engine::createObject<AllianceMatchMyPanel>(); }
    AllianceMatchMyPanel();
    ~AllianceMatchMyPanel() override;
    void onEnter() override;

    // Copies the answer and shows it.
    void Fresh(CGGetMyAllianceMatchRes* res);
    // A bet went through: it leaves the contribution for the bets.
    void SetChgBets(int64_t amount);
    void OnClickBetting(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OptPhileLeft(int leader);
    void OptPhileRight(int leader);
    void OnPhileOkLeft(engine::Node* node, void* data);
    void OnPhileOkRight(engine::Node* node, void* data);

    // The bet of the two typed parts: yi × 100,000,000 + wan × 10,000, each
    // part counted only when it reads as a positive number (empty is 0).
    static int64_t BetOf(const std::string& yi, const std::string& wan);

    const CGGetMyAllianceMatchRes* GetMatch() const { return m_pMatchRes.get(); }
    MyInput* GetYiInput() const { return m_pYiInput; }
    MyInput* GetWanInput() const { return m_pWanInput; }
    MyLabelTTF* GetLeftBets() const { return m_aSide[kLeft].bets; }
    MyLabelTTF* GetLeftContribution() const { return m_aSide[kLeft].contribution; }
    MyLabelTTF* GetRightBets() const { return m_aSide[kRight].bets; }
    engine::Sprite* GetLeftEmpty() const { return m_aSide[kLeft].empty; }
    engine::Sprite* GetRightEmpty() const { return m_aSide[kRight].empty; }

private:
    enum { kLeft = 0, kRight = 1 };
    // One alliance of the pairing: its leader, the "nobody" picture of a
    // bye, its name, contribution and bets, and the leader's head.
    struct Side {
        int leader = 0;
        engine::Sprite* empty = nullptr;
        MyLabelTTF* name = nullptr;
        MyLabelTTF* contribution = nullptr;
        MyLabelTTF* bets = nullptr;
        AvatarLoader* avatar = nullptr;
    };
    void Build();
    void DropHeads();
    // Shows one side, or its "nobody" picture when it has no leader.
    void ShowSide(int side, int leader, const std::string& name, double contribution, double bets);
    void LoadHead(int side, void* data);
    bool m_bBuilt = false;
    std::unique_ptr<CGGetMyAllianceMatchRes> m_pMatchRes;
    Side m_aSide[2];
    MyInput* m_pYiInput = nullptr;
    MyInput* m_pWanInput = nullptr;
};
