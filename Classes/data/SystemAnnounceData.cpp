/*
 * Sorts each notice by type into one of two id-keyed maps. CheckSan walks both maps and copies the
 * texts that are due into the matching queues, and the two shift methods take them out one per
 * call, oldest first.
 */
#include "data/SystemAnnounceData.h"

#include "zel/net/msg/CGMsgs.h"

SystemAnnounceData::SystemAnnounceData() = default;

SystemAnnounceData::~SystemAnnounceData() = default;

void SystemAnnounceData::SetSan(const CGSystemAnnounceNotice& notice) {
    const bool system = static_cast<unsigned short>(notice.GetSysAnnTypeID()) == kSystemType;
    // The lookup creates an empty slot for a new id, which must be filled at once because Check
    // uses every entry without a null test.
    std::unique_ptr<SystemAnnounceDataInfo>& info = (system ? m_mapInfoSys : m_mapInfo)[notice.GetAnnid()];
    if (info == nullptr) info.reset(new SystemAnnounceDataInfo());
    info->SetSan(notice);
}

void SystemAnnounceData::Check(Channel& channel, std::deque<std::string>& queue, int64_t now) {
    for (auto& entry : channel)
        if (entry.second->CanShow(now)) queue.push_back(entry.second->GetInfo());
}

void SystemAnnounceData::CheckSan(int64_t now) {
    // After a check at 50000 the next is at 60000: a call at exactly 60000 still returns, one at
    // 60001 runs.
    if (now <= m_lNextCheck) return;
    m_lNextCheck = now + kCheckSpace;
    Check(m_mapInfo, m_qInfo, now);
    Check(m_mapInfoSys, m_qInfoSys, now);
}

void SystemAnnounceData::ShiftInfo(std::string& text) {
    text.clear();
    if (m_qInfo.empty()) return;
    text = m_qInfo.front();
    m_qInfo.pop_front();
}

void SystemAnnounceData::ShiftInfoSys(std::string& text) {
    text.clear();
    if (m_qInfoSys.empty()) return;
    text = m_qInfoSys.front();
    m_qInfoSys.pop_front();
}

const SystemAnnounceDataInfo* SystemAnnounceData::Get(int annId, bool system) const {
    const Channel& channel = system ? m_mapInfoSys : m_mapInfo;
    auto it = channel.find(annId);
    return it != channel.end() ? it->second.get() : nullptr;
}
