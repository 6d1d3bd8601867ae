#pragma once
// SystemAnnounceDataInfo: one system announcement: its filled text, how
// often and when it was shown, its interval, end time and most showings.
#include <cstdint>
#include <string>

class CGSystemAnnounceNotice;
class CGSysAnnParamListElement;
struct StaticAwardBean;

class SystemAnnounceDataInfo {
public:
    SystemAnnounceDataInfo() = default;
    virtual ~SystemAnnounceDataInfo() = default;

    // Interval, end time and most showings from the notice, then the text.
    void SetSan(const CGSystemAnnounceNotice& notice);
    // Due at now: counts one showing and sets the next show time.
    bool CanShow(int64_t now);
    const std::string& GetInfo() const { return m_sText; }
    int GetShownTimes() const { return m_iShown; }
    int64_t GetNextShowTime() const { return m_lNextShow; }

    // The template of the static row, every "{i}" replaced by parameter i;
    // text stays as it was without a row.
    static void GetMsgInfo(std::string& text, int templateId, CGSysAnnParamListElement* const* params, int count);
    // "agid:<group>" becomes the award text of the group's first row;
    // anything else stays as it is.
    static std::string FixParam(const CGSysAnnParamListElement& param);
    // The first award row of an "agid:" parameter, or null.
    static const StaticAwardBean* GetSabFromParma(const CGSysAnnParamListElement& param);

private:
    std::string m_sText;
    int m_iShown = 0;
    int64_t m_lNextShow = 0;
    int m_iInterval = 0;
    double m_dEnd = 0;
    int m_iMost = 0;
};
