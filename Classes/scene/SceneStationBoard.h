#pragma once
// SceneStationBoard: the board of one destination on the platform, naming
// the city, followed in the row by the figures of its batches. Above level
// 9 a board can be folded: its figures leave the row and five counters
// count its waiting batches by kind instead.
#include <vector>

#include "scene/SpFlyXObj.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class GoodsData;
class MyLabelTTF;
struct StaticStationBean;

class SceneStationBoard : public SpFlyXObj {
public:
    static const int kCounters = 5;

    static SceneStationBoard* create();
    bool init() override;

    // The destination: name label and the picture of its class.
    void SetStationBean(StaticStationBean* row);
    StaticStationBean* GetStationBean() const { return m_pRow; }
    // Recounts the counters from the batches not on the train.
    void InitInfo();
    // Folds or unfolds the board.
    void OnClickThis();
    void ShowBoardInfo();
    // Folded: the counters show.
    bool IsZoomAndShowInfo() const;
    // Hides the board and its counters and forgets its batches.
    void ClearGoods();
    // Loads every batch of the board that passes the station view's filter,
    // up to the first refusal.
    void LoadAllGoods();

    std::vector<GoodsData*>& GetGdVec() { return m_vGd; }
    std::vector<GoodsData*>& GetGdNotLoadVec() { return m_vGdNotLoad; }
    void SetGdVec(const std::vector<GoodsData*>& batches) { m_vGd = batches; }
    int GetCurWidth() const { return 50; }

    // What shows.
    MyLabelTTF* GetCounter(int i) const { return i >= 0 && i < kCounters ? m_pCounter[i] : nullptr; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    engine::Sprite* GetPicture() const { return m_pPicture; }

private:
    StaticStationBean* m_pRow = nullptr;
    int m_iPictureClass = -1;
    engine::Sprite* m_pPicture = nullptr;
    MyLabelTTF* m_pName = nullptr;
    engine::Node* m_pInfo = nullptr;
    MyLabelTTF* m_pCounter[kCounters] = {};
    std::vector<GoodsData*> m_vGd;
    std::vector<GoodsData*> m_vGdNotLoad;
};
