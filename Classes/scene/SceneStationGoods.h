#pragma once
// SceneStationGoods: one goods batch drawn as a figure, standing on the
// platform (one per waiting batch) or sitting in a place of the train
// picture (one per loaded batch). Waiting passengers idle and now and then
// take a short walk; cargo stays still. A tap loads a waiting batch onto
// the current train or unloads a loaded one; a one-second hold loads every
// suitable batch of the figure's destination, or, on the train, unloads
// everything. A figure never owns its batch.
#include <string>

#include "scene/Geometry.h"
#include "scene/SpFlyXObj.h"

namespace engine {
class Animation;
class LabelBMFont;
class Sprite;
}  // namespace engine
class GoodsData;
class SceneStationBoard;
struct PosGoods_t;

class SceneStationGoods : public SpFlyXObj {
public:
    static SceneStationGoods* create();
    bool init() override;
    void onEnter() override;

    // Binds the batch: picture, action and labels.
    void SetData(GoodsData* batch);
    void RefreshData() { SetData(m_pGd); }
    // Shows an action (ACT_STAND ... ACT_JUMP; cargo always stays).
    void SetAct(const char* action);
    // The figure's own clock: ticket, wandering, walk frames and the hold.
    void MyUpdate(float dt);

    void OnMouseDownThis();
    void OnRollOutGoods();
    void OnClickThis();
    void OneKeyOperate();

    void StartFlyX(float x, float seconds) override;
    void FlyEndHandler(engine::Node* node) override;
    // Put at x at once: it stands there, and that is where it is headed.
    void PlaceAtX(float x) override;

    // The figure sprite's box in the figure's own coordinates.
    engine::Rect GetClickRect() const;
    // Where the figure flies to; its x when it never flew (then remembered).
    float GetCurFlyDestX();
    // 0 faces left, 180 faces right.
    void SetMcRotationY(float degrees);
    float GetMcRotationY() const { return m_fDirection; }

    GoodsData* GetGd() const { return m_pGd; }
    SceneStationBoard* GetCurBoard() const { return m_pBoard; }
    void SetCurBoard(SceneStationBoard* board) { m_pBoard = board; }
    void SetFakeGoods(bool fake) { m_bFake = fake; }
    bool GetFakeGoods() const { return m_bFake; }

    // What shows, for the screens that read it.
    const char* GetAct() const { return m_pAct; }
    engine::Sprite* GetMc() const { return m_pMc; }
    engine::LabelBMFont* GetValueLabel() const { return m_pValue; }
    engine::LabelBMFont* GetNameLabel() const { return m_pName; }
    engine::LabelBMFont* GetDestLabel() const { return m_pDest; }
    engine::Sprite* GetTicket() const { return m_pTicket; }
    bool IsPressing() const { return m_fPressStart >= 0.f; }
    bool IsCargo() const { return m_bCargo; }

private:
    void ShowWalkFrame(int index);
    void EnsureTicket();

    GoodsData* m_pGd = nullptr;
    SceneStationBoard* m_pBoard = nullptr;
    bool m_bFake = false;
    bool m_bCargo = false;
    int m_iGoodsType = 0;  // the goods row's id (0: none)

    engine::Sprite* m_pMc = nullptr;
    const char* m_pAct = nullptr;
    engine::Animation* m_pAni = nullptr;  // retained
    int m_iWalkFrame = 0;
    PosGoods_t* m_pOffsets = nullptr;

    engine::LabelBMFont* m_pValue = nullptr;
    engine::LabelBMFont* m_pName = nullptr;
    engine::LabelBMFont* m_pDest = nullptr;
    engine::Sprite* m_pTransit = nullptr;
    std::string m_sValueText;
    const char* m_sValueFont = "";  // one of the value fonts, "" before the first
    float m_fLabelScale = 1.f;

    engine::Sprite* m_pTicket = nullptr;
    engine::Animation* m_pTicketAni = nullptr;  // retained
    int m_iTicketFrame = 0;
    bool m_bTicketShown = false;

    float m_fClock = 0.f;
    float m_fNextWander = -1.f;
    float m_fWalkStart = 0.f;
    float m_fStartX = 0.f;
    float m_fHomeX = 0.f;
    float m_fInitDirection = 0.f;
    float m_fDirection = 0.f;
    float m_fNextWalkFrame = 0.f;
    float m_fPressStart = -1.f;  // below 0: no press
    float m_fFlyDestX = -1.f;
    bool m_bFlyDestSet = false;

public:
    ~SceneStationGoods() override;
};
