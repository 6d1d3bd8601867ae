/*
 * Lays out and drives a horizontal strip of goods at the current station, with a board heading the
 * figures of each destination. RefreshData rebuilds the row from the station's batches, while
 * UpdateNeedWalk shifts it for a single batch and leaves target positions that OnLoadRefreshData
 * then turns into flights. Both maintain m_fContentWidth, from which CheckDragPos and the touch
 * handlers take the scroll limits. Boards are pooled in m_vBoards and reused; figures are dropped
 * at a rebuild, so the selected pointers are cleared with them. The fold choices in m_mapUnfolded
 * are kept per station and outlive rebuilds.
 */
#include "scene/SceneStationPlatform.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "scene/SceneStationBoard.h"
#include "scene/SceneStationGoods.h"
#include "static/StaticMgr.h"
#include "touch/Touch.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// A node and its children, kept alive while the caller walks them.
template <class T>
std::vector<T*> Retained(engine::Node* parent) {
    std::vector<T*> out;
    if (parent == nullptr) return out;
    for (engine::Node* child : parent->getChildren()) {
        if (T* item = dynamic_cast<T*>(child)) {
            // The extra reference keeps the item valid if a callback changes the row during the
            // walk; ReleaseAll must give it back or the item leaks.
            item->retain();
            out.push_back(item);
        }
    }
    return out;
}

template <class T>
void ReleaseAll(std::vector<T*>& items) {
    for (T* item : items) item->release();
    items.clear();
}

}  // namespace

SceneStationPlatform* SceneStationPlatform::create() {
    auto* platform = new SceneStationPlatform();
    if (!platform->init()) {
        delete platform;
        return nullptr;
    }
    platform->autorelease();
    return platform;
}

SceneStationPlatform::~SceneStationPlatform() {
    // Matches the retain made when RefreshData adds a board to the pool.
    for (SceneStationBoard* board : m_vBoards) board->release();
}

bool SceneStationPlatform::init() {
    if (!engine::Layer::init()) return false;
    m_pStrip = engine::Node::create();
    addChild(m_pStrip, 100);
    m_pBoardBox = engine::Node::create();
    m_pStrip->addChild(m_pBoardBox, 100);
    m_pGoodsBox = engine::Node::create();
    m_pStrip->addChild(m_pGoodsBox, 100);
    return true;
}

void SceneStationPlatform::onEnter() {
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(-128);
    setTouchEnabled(true);
    engine::Layer::onEnter();
    scheduleUpdate();
}

// Returns 0 while the player's info is unknown, which leaves folding off, as that needs level 10.
int SceneStationPlatform::Level() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetLevel() : 0;
}

bool SceneStationPlatform::PassesFilter(GoodsData* batch, int mode) {
    if (batch == nullptr) return false;
    if (mode == 0) return true;
    const bool transit = batch->GetIsTransit();
    if (mode == 1) return transit;
    // Modes 2 to 4 leave transit batches out whatever their goods: a transit box passes in modes 0
    // and 1 but not in 2.
    if (transit) return false;
    StaticGoodsBean* row = batch->GetSgb();
    const int type = Func::getGoodsType(row);
    switch (mode) {
        case 2: return type == GOODS_TYPE_BOX || type == GOODS_TYPE_PRESTIGE;
        case 3: return type == GOODS_TYPE_TOKEN;
        case 4: return g_pGamePlayer != nullptr && g_pGamePlayer->isMissionGoods(batch);
        default: return false;
    }
}

// Figures come in child order, which UpdateNeedWalk takes as row order. They are not retained.
std::vector<SceneStationGoods*> SceneStationPlatform::GetFigures() const {
    std::vector<SceneStationGoods*> out;
    for (engine::Node* child : m_pGoodsBox->getChildren()) {
        if (auto* goods = dynamic_cast<SceneStationGoods*>(child)) out.push_back(goods);
    }
    return out;
}

engine::Vec2 SceneStationPlatform::ScreenOf(engine::Node* item) const {
    return item != nullptr ? item->convertToWorldSpace(engine::Vec2()) : engine::Vec2();
}

float SceneStationPlatform::PlatformY() const { return convertToWorldSpace(engine::Vec2()).y; }

int SceneStationPlatform::BoardIndex(SceneStationBoard* board) const {
    auto it = std::find(m_vBoards.begin(), m_vBoards.end(), board);
    return it == m_vBoards.end() ? 0 : static_cast<int>(it - m_vBoards.begin());
}

// ---- layout ----------------------------------------------------------------------------------

void SceneStationPlatform::RefreshData(bool /*unused*/) {
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    std::vector<GoodsData*> batches;
    if (station != nullptr) {
        station->GetShowGoodsVec(batches);
        if (station->GetStationID() != m_iLastStation) {
            m_iLastStation = station->GetStationID();
            // Indexing creates an empty set on the first visit, so from level 10 the destinations
            // start folded; a later visit finds the earlier choices.
            m_mapUnfolded[m_iLastStation];
        }
    }
    // This can free the figures, so the old pointers must not be used from here on; the selection
    // is cleared below.
    m_pGoodsBox->removeAllChildren();
    m_pStrip->setPositionX(0.f);
    for (SceneStationBoard* board : m_vBoards) board->ClearGoods();

    const bool canFold = Level() > 9;
    const std::set<int>& unfolded = m_mapUnfolded[m_iLastStation];
    // The cursor is the x of the next free slot. From 111 the first board goes to 166 and leaves
    // the cursor at 244; two shown figures take 244 and 322, and the second board goes to 400 + 55
    // = 455.
    float cursor = kMargin;
    int shown = 0;
    size_t used = 0;
    std::set<int> seen;
    SceneStationBoard* board = nullptr;
    for (GoodsData* batch : batches) {
        const int end = batch->GetEndStationID();
        // A destination not met before opens a board. Batches need to arrive grouped by
        // destination, because one that returns to an earlier destination joins whichever board is
        // current.
        if (seen.insert(end).second || board == nullptr) {
            if (used < m_vBoards.size()) {
                board = m_vBoards[used];
            } else {
                board = SceneStationBoard::create();
                board->retain();
                m_vBoards.push_back(board);
                m_pBoardBox->addChild(board, 10);
            }
            ++used;
            board->SetStationBean(StaticMgr::GetStation(end));
            board->SetOVisible(true);
            const float x = cursor + 55.f;
            board->SetEndX(x);
            board->setPositionX(x);
            cursor = x + 78.f;
            if (canFold && unfolded.count(end) == 0) board->ShowBoardInfo();
        }
        board->GetGdVec().push_back(batch);
        SceneStationGoods* figure = SceneStationGoods::create();
        m_pGoodsBox->addChild(figure, 10);
        figure->SetData(batch);
        figure->setPositionX(cursor);
        figure->SetEndX(cursor);
        figure->SetCurBoard(board);
        // A loaded batch keeps a hidden figure in the row, so that UpdateNeedWalk can bring it
        // back on unloading without a rebuild.
        if (batch->GetLoaded()) {
            figure->SetOVisible(false);
        } else {
            board->GetGdNotLoadVec().push_back(batch);
            // A waiting figure is hidden when its board is folded, when 41 are already shown, or
            // when the mode filters it out. It then takes no width, and the next figure gets the
            // same x.
            const bool visible =
                !board->IsZoomAndShowInfo() && shown < kMaxShownGoods && PassesFilter(batch, m_iShowGoodsMode);
            figure->SetOVisible(visible);
            if (visible) {
                cursor += kGoodsSlot;
                ++shown;
            }
        }
        board->TestInViewVisible();
        figure->TestInViewVisible();
    }
    for (size_t i = 0; i < used; ++i) m_vBoards[i]->InitInfo();
    m_fContentWidth = cursor;
    ClearSelectedSsg();
    CheckDragPos();
}

// Counts the shown figures before the batch's own, then shifts what follows by s. Loading the
// first of two figures on the first board gives s = -78: the second figure goes from 322 to 244
// and the next board from 455 to 377, the same places a rebuild would give.
void SceneStationPlatform::UpdateNeedWalk(GoodsData* batch, bool loading) {
    if (batch == nullptr) return;
    const bool canFold = Level() > 9;
    float s = 0.f;
    int passed = 0;
    bool found = false;
    bool stop = false;
    SceneStationBoard* board = nullptr;
    for (SceneStationGoods* figure : GetFigures()) {
        if (!found) {
            if (figure->GetGd() != batch) {
                if (figure->IsOVisible()) ++passed;
                continue;
            }
            found = true;
            board = figure->GetCurBoard();
            const bool folded = board != nullptr && board->IsZoomAndShowInfo();
            if (board != nullptr) {
                std::vector<GoodsData*>& waiting = board->GetGdNotLoadVec();
                if (loading) {
                    waiting.erase(std::remove(waiting.begin(), waiting.end(), batch), waiting.end());
                } else if (std::find(waiting.begin(), waiting.end(), batch) == waiting.end()) {
                    // Added only when absent, so a repeated unload does not list the batch twice.
                    waiting.push_back(batch);
                }
                if (folded) board->InitInfo();
            }
            if (loading) {
                figure->SetOVisible(false);
            } else {
                figure->SetOVisible(PassesFilter(batch, m_iShowGoodsMode) && !(canFold && folded));
            }
            if (figure->IsOVisible()) {
                s = kGoodsSlot;
            } else if (loading || !folded) {
                s = -kGoodsSlot;
            } else {
                // Unloading into a folded board shows no figure, so the width and the rest of the
                // row stay as they are.
                s = 0.f;
                stop = true;
            }
            // Gives the x that RefreshData would reach: the board slot of 133 is its 55 plus 78.
            // On the second board with two shown figures before it, that is 111 + 266 + 156 = 533.
            const float x = kMargin + kBoardSlot * static_cast<float>(BoardIndex(board) + 1) +
                            kGoodsSlot * static_cast<float>(passed);
            figure->PlaceAtX(x);
            figure->TestInViewVisible();
            if (stop) break;
            continue;
        }
        const float x = figure->GetEndX() + s;
        if (figure->IsOVisible()) {
            // The target is stored as the end place at once, so a second change before the flight
            // adds to it: two loads take a figure from 400 to 322 and then to 244.
            figure->SetWillFlyX(x);
            figure->SetEndX(x);
        } else {
            figure->PlaceAtX(x);
        }
    }
    if (!found) return;
    m_fContentWidth += s;
    if (board != nullptr && !board->IsZoomAndShowInfo()) {
        bool after = false;
        for (SceneStationBoard* b : m_vBoards) {
            if (after && b->IsOVisible()) {
                const float x = b->GetEndX() + s;
                b->SetWillFlyX(x);
                b->SetEndX(x);
            }
            // Raised after the move above, so the batch's own board stays and the ones behind it
            // shift.
            after = after || b == board;
        }
    }
    CheckDragPos();
}

void SceneStationPlatform::OnLoadRefreshData() {
    std::vector<SceneStationGoods*> figures = Retained<SceneStationGoods>(m_pGoodsBox);
    for (SceneStationGoods* figure : figures) {
        figure->RefreshData();
        // A value above kNoWillFlyX is a waiting target. It is reset once the flight starts, so a
        // second call does not start it again.
        if (figure->GetWillFlyX() > FlyXObj::kNoWillFlyX) {
            figure->StartFlyX(figure->GetWillFlyX(), 0.8f);
            figure->SetWillFlyX(FlyXObj::kNoWillFlyX);
        }
    }
    ReleaseAll(figures);
    for (SceneStationBoard* board : m_vBoards) {
        if (board->GetWillFlyX() > FlyXObj::kNoWillFlyX) {
            board->StartFlyX(board->GetWillFlyX(), 0.8f);
            board->SetWillFlyX(FlyXObj::kNoWillFlyX);
        }
    }
    ClearSelectedSsg();
}

void SceneStationPlatform::SetShowGoodsMode(int mode) {
    m_iShowGoodsMode = mode;
    // A new mode changes which figures take a slot, hence the full rebuild, which also scrolls
    // back to the start.
    RefreshData(false);
}

void SceneStationPlatform::ClearSelectedSsg() {
    m_pSelGoods = nullptr;
    m_pSelBoard = nullptr;
}

SceneStationGoods* SceneStationPlatform::GetFirstCanLoadGoodsBySubType(int subType) {
    for (SceneStationGoods* figure : GetFigures()) {
        GoodsData* batch = figure->GetGd();
        if (!figure->isVisible() || batch == nullptr || !batch->GetIsCanLoad()) continue;
        if (batch->GetSubType() == subType) return figure;
    }
    return nullptr;
}

void SceneStationPlatform::CheckDragPos() {
    // Content of 1500 on a 960 screen lets the strip move between -540 and 0. If the content
    // shrinks to 1422 while the strip is at -540, its end would stand at 882, so the strip is put
    // at -462.
    if (m_fContentWidth - SCR_W >= 1.f) {
        m_fDragMin = -(m_fContentWidth - SCR_W);
        m_fDragMax = 0.f;
        if (SCR_W > m_pStrip->getPositionX() + m_fContentWidth) m_pStrip->setPositionX(SCR_W - m_fContentWidth);
    } else {
        m_pStrip->setPositionX(0.f);
    }
    TestAllInView();
}

void SceneStationPlatform::TestAllInView() {
    for (SceneStationBoard* board : m_vBoards) board->TestInViewVisible();
    for (SceneStationGoods* figure : GetFigures()) figure->TestInViewVisible();
}

// Must run before the batches are freed, since figures and boards point at them. The boards stay
// in the pool and the fold choices are kept.
void SceneStationPlatform::ForgetGoods() {
    m_pGoodsBox->removeAllChildren();
    for (SceneStationBoard* board : m_vBoards) board->ClearGoods();
    m_fContentWidth = 0.f;
    ClearSelectedSsg();
    m_bDragging = false;
}

// ---- per frame -------------------------------------------------------------------------------

void SceneStationPlatform::update(float dt) {
    if (!isVisibleInTree() || g_pGamePlayer == nullptr) return;
    if (StationData* station = g_pGamePlayer->GetCurSrcStationData()) {
        const int64_t now = g_pGamePlayer->GetSvrTm();
        // Starting from 0, this asks on the first visible frame. The next time is stored before
        // the request, so the frames until then do not ask again.
        if (now >= m_llNextRefresh) {
            m_llNextRefresh = now + station->GetRefresRemainMs(now);
            g_pGamePlayer->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
        }
    }
    std::vector<SceneStationGoods*> figures = Retained<SceneStationGoods>(m_pGoodsBox);
    for (SceneStationGoods* figure : figures) {
        // An earlier figure's update may have emptied the box, so a figure that is no longer in it
        // is skipped.
        if (figure->getParent() == m_pGoodsBox) figure->MyUpdate(dt);
    }
    ReleaseAll(figures);
}

// ---- touches ---------------------------------------------------------------------------------

SceneStationGoods* SceneStationPlatform::FigureAt(const engine::Vec2& p) const {
    const float y = PlatformY();
    for (SceneStationGoods* figure : GetFigures()) {
        if (!figure->isVisible()) continue;
        const float x = ScreenOf(figure).x;
        // The box is one slot wide, so neighbours meet without a gap: a figure at screen x 244
        // takes 205 to 283, the next at 322 takes 283 to 361.
        if (engine::Rect(x - 39.f, y - 15.f, 78.f, 100.f).containsPoint(p)) return figure;
    }
    return nullptr;
}

SceneStationBoard* SceneStationPlatform::BoardAt(const engine::Vec2& p) const {
    const float y = PlatformY();
    for (SceneStationBoard* board : m_vBoards) {
        if (!board->isVisible()) continue;
        const float x = ScreenOf(board).x;
        if (engine::Rect(x - 39.f, y, 78.f, 100.f).containsPoint(p)) return board;
    }
    return nullptr;
}

void SceneStationPlatform::Select(SceneStationGoods* goods) {
    if (m_pSelGoods != nullptr && m_pSelGoods != goods) m_pSelGoods->OnRollOutGoods();
    m_pSelGoods = goods;
}

bool SceneStationPlatform::touchBegan(engine::Touch* touch) {
    const engine::Vec2 p = touch->getLocation();
    if (g_pMain != nullptr && g_pMain->IsMasked(this, &p)) return false;
    if (!engine::Rect(110.f, PlatformY() - 15.f, m_fContentWidth, 100.f).containsPoint(p)) return false;
    if (!isVisibleInTree()) return false;
    m_bMoved = false;
    m_bDragging = false;
    if (m_fContentWidth > SCR_W) {
        m_bDragging = true;
        m_fDragMin = -(m_fContentWidth - SCR_W);
        m_fDragMax = 0.f;
        m_fDragStartX = m_pStrip->getPositionX();
    }
    m_touchStart = p;
    m_pSelGoods = nullptr;
    m_pSelBoard = nullptr;
    // Figures are tried first, so a touch starts on a figure or on a board, not on both.
    if (SceneStationGoods* figure = FigureAt(p)) {
        m_pSelGoods = figure;
        figure->OnMouseDownThis();
    } else {
        m_pSelBoard = BoardAt(p);
    }
    return true;
}

void SceneStationPlatform::touchMoved(engine::Touch* touch) {
    const engine::Vec2 p = touch->getLocation();
    if (m_bDragging) {
        const float x = m_pStrip->getPositionX() + touch->getDelta().x;
        // A step that would pass a limit is dropped whole rather than cut short.
        if (x >= m_fDragMin && x <= m_fDragMax) {
            m_pStrip->setPositionX(x);
            TestAllInView();
        }
        // Past 10 units of scrolling the touch counts as a drag until it ends, even if the strip
        // comes back, and touchEnded then clicks nothing.
        if (std::fabs(m_pStrip->getPositionX() - m_fDragStartX) > 10.f) {
            m_bMoved = true;
            if (m_pSelGoods != nullptr) m_pSelGoods->OnRollOutGoods();
        }
    }
    SceneStationGoods* figure = FigureAt(p);
    if (figure != nullptr && figure != m_pSelGoods) Select(figure);
}

void SceneStationPlatform::touchEnded(engine::Touch* touch) {
    m_bDragging = false;
    SceneStationGoods* figure = m_pSelGoods;
    SceneStationBoard* board = m_pSelBoard;
    const bool moved = m_bMoved;
    // Cleared before the click, because a click can rebuild the row and free what these pointers
    // name; the guards cover this layer and the figure meanwhile.
    ClearSelectedSsg();
    m_bMoved = false;
    engine::CalleeGuard keep(this);
    if (figure != nullptr) {
        engine::CalleeGuard keepFigure(figure);
        figure->OnRollOutGoods();
        const engine::Vec2 d = touch->getLocation() - m_touchStart;
        // A tap must end less than 30 units from its start: an offset of 18 by 24 is exactly 30
        // and no longer counts.
        if (!moved && figure->isVisible() && std::sqrt(d.x * d.x + d.y * d.y) < 30.f) figure->OnClickThis();
    } else if (board != nullptr && !moved && Level() > 9) {
        board->OnClickThis();
        StaticStationBean* row = board->GetStationBean();
        if (row != nullptr) {
            // The board's new state has to be stored before RefreshData, which decides from this
            // set which boards to fold; otherwise the rebuild would undo the tap.
            std::set<int>& unfolded = m_mapUnfolded[m_iLastStation];
            if (board->IsZoomAndShowInfo()) {
                unfolded.erase(row->StationID);
            } else {
                unfolded.insert(row->StationID);
            }
        }
        RefreshData(false);
    }
}

void SceneStationPlatform::touchCancelled(engine::Touch* /*touch*/) {
    if (m_pSelGoods != nullptr) m_pSelGoods->OnRollOutGoods();
    ClearSelectedSsg();
    m_bDragging = false;
    m_bMoved = false;
}
