#include "data/TrainGuide.h"

#include "zel/net/MsgBean.h"

TrainGuide::TrainGuide() = default;

TrainGuide::~TrainGuide() = default;

void TrainGuide::Init(CGGuideNotice* notice) {
    m_pInitNotice = notice;
    ++m_iInitCount;
}

void TrainGuide::InitForceGuide() { ++m_iForceCount; }

void TrainGuide::CheckGuide_LevelUp(int level) { m_iLastLevel = level; }

void TrainGuide::VirtualNetMessage(MsgBean* msg) {
    ++m_iVirtualCount;
    m_iLastVirtualId = msg != nullptr ? msg->GetID() : -1;
}
