#pragma once
// AwardData: the server's notices of awards received, waiting to be shown.
//
// Notices queue up while the award tips list is busy. Their lines are
// merged per award source (lines of one bag and item type add up, whatever
// their SrcExt) and handed out one group at a time, sources in a fixed
// order, to the award tips list, which reads the shown group (GetAgleVec)
// and its title (GetSource). Owned by GamePlayer.
#include <deque>
#include <map>
#include <string>
#include <vector>

class CGAwardGettedListElement;
class CGAwardGettedNotice;

class AwardData {
public:
    AwardData();
    virtual ~AwardData();
    AwardData(const AwardData&) = delete;
    AwardData& operator=(const AwardData&) = delete;

    // Queues a notice; takes it over (the caller clears its
    // delete-after-dispatch flag). Null is ignored.
    void AddAgn(CGAwardGettedNotice* notice);
    // Takes the next group into the shown lines: the first source, in the
    // fixed order, that has merged lines; else the next queued notice is
    // parsed and the sources are tried again. False when nothing is left.
    bool NextAgleVec();
    // Parses the oldest queued notice into the merged lines and releases
    // it. False when the queue is empty or the notice held no lines.
    bool ParseAgn();
    // Merges one line into its source's group.
    void SwitchAgle(const CGAwardGettedListElement& line);
    // Takes the group of one source into the shown lines, named after the
    // source's first SrcExt; false when the source has none.
    bool DoNextAgleVec(int source);
    // The same, but the sorted lines are copied into out (the caller owns
    // the copies) and the shown lines stay.
    bool ShiftAgleVecBySource(int source, std::vector<CGAwardGettedListElement*>& out);

    // The lines of the group now shown, sorted by bag order.
    const std::vector<CGAwardGettedListElement*>& GetAgleVec() const { return m_vShown; }
    // The shown group's source name.
    void GetSource(std::string& out) const { out = m_sSource; }
    const std::deque<CGAwardGettedNotice*>& GetAgnVec() const { return m_qNotices; }
    // The merged lines of a source not shown yet (null when none).
    const std::vector<CGAwardGettedListElement*>* GetMergedLines(int source) const;
    // The SrcExt values of a source not drained yet (null when none).
    const std::vector<int>* GetSrcExts(int source) const;

    // The sort key of a bag type (0 outside the table).
    int GetBagOrder(int bagType) const;
    // The award sources in the order their groups are shown.
    static const std::vector<int>& SourceOrder();
    // True for a source whose groups are ever shown.
    static bool IsShownSource(int source);

private:
    using Lines = std::vector<CGAwardGettedListElement*>;
    static std::string LinesKey(int source);
    static std::string SrcExtKey(int source);
    static void FreeLines(Lines& lines);
    // Takes the source's group off the map (sorted); false when it has none.
    bool TakeGroup(int source, Lines& out, int* srcExt);

    std::deque<CGAwardGettedNotice*> m_qNotices;
    std::map<std::string, Lines> m_mapLines;          // "aglevec_<source>"
    std::map<std::string, std::vector<int>> m_mapExt;  // "srcextvec_<source>"
    Lines m_vShown;
    std::string m_sSource;
    int m_aBagOrder[32];
};
