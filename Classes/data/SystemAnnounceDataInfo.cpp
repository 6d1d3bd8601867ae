/*
 * Turns a notice into display text and decides when that text may be shown again. SetSan copies
 * the limits and has GetMsgInfo fill the template, passing each parameter through FixParam, which
 * swaps an award reference for a readable award. CanShow then works on the stored limits and
 * changes them on success, so one call stands for one showing.
 */
#include "data/SystemAnnounceDataInfo.h"

#include <cstdio>
#include <cstdlib>

#include "static/StaticMgr.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

void SystemAnnounceDataInfo::SetSan(const CGSystemAnnounceNotice& notice) {
    m_iInterval = static_cast<unsigned short>(notice.GetInterval());
    m_dEnd = notice.GetEnddt();
    m_iMost = static_cast<unsigned short>(notice.GetDailytimes());
    GetMsgInfo(m_sText, static_cast<unsigned short>(notice.GetSysAnnTypeID()), notice.GetPParamList(),
               notice.GetPParamList() != nullptr ? notice.GetParamListLen() : 0);
}

bool SystemAnnounceDataInfo::CanShow(int64_t now) {
    // The negated comparison also turns away an end time that is NaN.
    if (m_iShown >= m_iMost || !(m_dEnd > static_cast<double>(now))) return false;
    if (m_lNextShow >= now) return false;
    ++m_iShown;
    // The interval is in minutes and the clock in milliseconds: an interval of 5 adds 300000. The
    // test above needs now to be past this time, not equal to it.
    m_lNextShow = now + static_cast<int64_t>(m_iInterval) * 60000;
    return true;
}

void SystemAnnounceDataInfo::GetMsgInfo(std::string& text, int templateId, CGSysAnnParamListElement* const* params,
                                        int count) {
    StaticSystemAnnounceBean* row = StaticMgr::GetSysAnn(templateId);
    if (row == nullptr) return;
    text = row->Text;
    for (int i = 0; i < count; ++i) {
        // A null parameter leaves its placeholder standing in the text.
        if (params[i] == nullptr) continue;
        char placeholder[24];
        snprintf(placeholder, sizeof(placeholder), "{%d}", i);
        const std::string value = FixParam(*params[i]);
        const std::string key = placeholder;
        // Replaced text is not searched again.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
}

const StaticAwardBean* SystemAnnounceDataInfo::GetSabFromParma(const CGSysAnnParamListElement& param) {
    const std::string& text = param.GetParam();
    if (text.size() < 5 || text.compare(0, 5, "agid:") != 0) return nullptr;
    // Without digits after the prefix strtol gives 0, so group 0 is looked up.
    const int group = static_cast<int>(std::strtol(text.c_str() + 5, nullptr, 10));
    const KeyVector<StaticAwardBean>* rows = StaticMgr::GetAwardVecByGroupId(group);
    return rows != nullptr ? rows->At(0) : nullptr;
}

std::string SystemAnnounceDataInfo::FixParam(const CGSysAnnParamListElement& param) {
    const StaticAwardBean* award = GetSabFromParma(param);
    if (award == nullptr) return param.GetParam();
    char count[64];
    // A minimum of 3 and a maximum of 5 give "（3~5）"; with equal bounds the minimum stands alone.
    if (award->MinNum < award->MaxNum) {
        snprintf(count, sizeof(count), "（%d~%d）", award->MinNum, award->MaxNum);
    } else {
        snprintf(count, sizeof(count), "%d", award->MinNum);
    }
    std::string name;
    switch (award->BagType) {
        case BagType_Train:
            // If the row is missing the name stays empty and only the sign and the count are
            // shown.
            if (StaticTrainBean* train = StaticMgr::GetTrain(award->ItemTypeID)) name = train->Name;
            return name + "×" + count;
        case BagType_Part:
            if (StaticPartBean* part = StaticMgr::GetPart(award->ItemTypeID)) name = part->Name;
            return name + "×" + count;
        case BagType_Token: return std::string("点卷+") + count;
        case BagType_Exp: return std::string("经验+") + count;
        case BagType_Gold: return std::string("金币+") + count;
        case BagType_Crystal0: return std::string("红宝石+") + count;
        case BagType_Gem: return std::string("宝石+") + count;
        case BagType_MoneyScore: return std::string("购物券+") + count;
        default: return "";
    }
}
