/*
 * Lists achievement cards either for one room of the player's own types or for a friend. OnShow
 * stores the mode and, in own mode, collects the static rows of the room; refresh then filters
 * them, wraps each in a flagged item and passes the items to the page list. The panel owns the
 * items and the list only holds their addresses, so the order of handing over and freeing matters.
 * Search, the followed switch and showing all end in refresh.
 */
#include "ui/shop/AchieveTrainPanel.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/shop/AchieveTrainCellRenderer.h"
#include "ui/train/FriendGarage.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {
const engine::Vec2 kList(480.f, 290.f);

std::string TrainName(int type) {
    StaticTrainBean* row = StaticMgr::GetTrain(type);
    // An unknown type gives an empty name for the search to match, not the placeholder that its
    // card shows.
    return row != nullptr ? row->Name : "";
}
}  // namespace

AchieveTrainPanel* AchieveTrainPanel::create() { return engine::createObject<AchieveTrainPanel>(); }

AchieveTrainPanel::~AchieveTrainPanel() {
    // The items are freed with this class's members, before the base class lets go of its
    // children, so the list has to drop its pointers first.
    if (m_pList != nullptr) m_pList->SetData({});
}

bool AchieveTrainPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AchieveTrainPanel");
    return true;
}

void AchieveTrainPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pList == nullptr) Build();
}

void AchieveTrainPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("成就馆", engine::Vec2(890.f, 560.f));
    frame->SetOnClose(this, &AchieveTrainPanel::OnClickClose);
    addChild(frame, -1);
    // Created before the list, which takes its previous and next buttons from the bar.
    m_pBar = PageBar::create(2, engine::Vec2(161.f, kList.y), engine::Vec2(800.f, kList.y), engine::Vec2(480.f, 95.f));
    addChild(m_pBar, 5);
    m_pList = MyPageList::Create(2, 2, engine::Size(CardChrome::kWidth, CardChrome::kHeight), this, true,
                                 m_pBar->GetPre(), m_pBar->GetNext());
    m_pList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // centred on its place
    m_pList->setPosition(kList);
    addChild(m_pList, 4);
    m_pBar->Bind(m_pList);
    m_pBar->SetClickSound(true);

    m_pOwnControls = engine::Node::create();
    addChild(m_pOwnControls, 6);
    m_pSearch = SearchBox::create("请输入机车类型", 20, engine::Vec2(300.f, 480.f), engine::Vec2(470.f, 480.f),
                                  engine::Size(250.f, 30.f), 250.f);
    m_pSearch->SetOnSearch(this, &AchieveTrainPanel::OnClickFind);
    m_pOwnControls->addChild(m_pSearch);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pOwnControls->addChild(menu);
    m_showFollowed.BuildFrames(menu, "set_up_fuxuan_frame.png", "set_up_fuxuan.png", engine::Vec2(620.f, 480.f), this,
                               &AchieveTrainPanel::OnChgShowAttention);
    MyLabelTTF* caption = MyLabelTTF::create("显示关注", FN_HEITI, 20);
    caption->SetColor(engine::Color3B(0, 0, 0));
    caption->setPosition(690.f, 480.f);
    m_pOwnControls->addChild(caption);
    Func::AdjustPos(this, true);
}

void AchieveTrainPanel::OnShow(unsigned char room, bool own) {
    if (m_pList == nullptr) Build();
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    m_iRoom = room;
    m_bOwn = own;
    // Cleared in both modes, so no rows of an earlier room remain when a friend is shown.
    m_vRoomRows.clear();
    if (own) {
        m_iCardFlag = TLDFLAG_ACHIEVE_TRAIN;
        if (const KeyVector<StaticAchieveBean>* rows = StaticMgr::GetAchieveKv()) {
            for (size_t i = 0; i < rows->Size(); ++i)
                if (StaticAchieveBean* row = rows->At(i))
                    if (row->Col2 == room) m_vRoomRows.push_back(row);
        }
    } else {
        m_iCardFlag = TLDFLAG_ACHIEVE_TRAIN_FRIEND;
    }
    // Search and the followed switch act on own rows only, so they are hidden for a friend.
    m_pOwnControls->setVisible(own);
    refresh(true);
}

void AchieveTrainPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveTrainPanel::refresh(bool resetPage) {
    // Counted before the null check, so calls made before the panel is built count too.
    ++m_iRefresh;
    if (m_pList == nullptr) return;
    std::vector<std::unique_ptr<TopListData>> items;
    // Each item carries the mode's flag because the card and GetListedTypes both rely on it to
    // cast the data back to the right type.
    auto add = [&](void* data) {
        auto item = std::make_unique<TopListData>();
        item->SetFlg(m_iCardFlag);
        item->SetData(data);
        items.push_back(std::move(item));
    };
    if (m_bOwn) {
        const AchieveData::AchieveMap* map =
            g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData()->getAchieveMap() : nullptr;
        const bool followedOnly = m_showFollowed.GetIndex() == 1;
        for (StaticAchieveBean* row : m_vRoomRows) {
            // An active search overrides the followed switch: with both on, a matching type is
            // listed even if it is not followed.
            if (m_pSearch->IsActive()) {
                if (!m_pSearch->Matches(TrainName(row->Series))) continue;
            } else if (followedOnly) {
                // Without player data nothing counts as followed, so the filter leaves the list
                // empty.
                if (map == nullptr) continue;
                auto it = map->find(row->Series);
                if (it == map->end() || it->second.GetIsAttention() != 1) continue;
            }
            add(row);
        }
    } else {
        MainPanel* root = UiRoot();
        FriendGarage* garage = root != nullptr ? root->GetFriendGarage() : nullptr;
        // The items point at the garage's own elements, which therefore have to outlive the cards.
        if (garage != nullptr)
            for (CGPlayerAchieveListElement* e : garage->getAchieveVec())
                if (e != nullptr) add(e);
    }
    std::vector<void*> pointers;
    for (auto& item : items) pointers.push_back(item.get());
    // The first fill takes the full SetData path even when the caller asked to keep the page.
    if (resetPage || !m_bListFilledOnce) {
        m_pList->SetData(std::move(pointers));
        m_bListFilledOnce = true;
    } else {
        m_pList->SetDataCurPage(std::move(pointers));
    }
    // The old items are freed here, after the list has received the new pointers. Moving the
    // vector moves only the owners, so the addresses given to the list stay valid.
    m_vItems = std::move(items);
    // An empty hall reads "01/01".
    m_pBar->SetPages(std::max(1, m_pList->GetCurPage()), std::max(1, m_pList->GetTotalPage()));
}

std::vector<int> AchieveTrainPanel::GetListedTypes() const {
    std::vector<int> types;
    for (const auto& item : m_vItems) {
        if (item->GetFlag() == TLDFLAG_ACHIEVE_TRAIN)
            types.push_back(static_cast<StaticAchieveBean*>(item->GetData())->Series);
        else
            types.push_back(static_cast<unsigned short>(
                static_cast<CGPlayerAchieveListElement*>(item->GetData())->GetTrainTypeID()));
    }
    return types;
}

void AchieveTrainPanel::OnClickFind() {
    // The box switched the search on; an empty text lists everything.
    if (m_pSearch->GetText().empty()) m_pSearch->Off();
    refresh(true);
    SoundFactory::OnBtnClick();
}

void AchieveTrainPanel::OnChgShowAttention(engine::Ref* sender) {
    // A null sender refreshes without flipping the switch.
    if (sender != nullptr) m_showFollowed.Flip();
    // The search has to be off before refresh, or it would hide the effect of the switch.
    m_pSearch->Off();
    refresh(true);
}

void AchieveTrainPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideAchieveTrainPanel();
}

ICellRenderer* AchieveTrainPanel::Create() { return AchieveTrainCellRenderer::create(); }
