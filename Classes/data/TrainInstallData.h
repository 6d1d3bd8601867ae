#pragma once
// TrainInstallData: what the depot holds to assemble trains of one type,
// one part slot per part class. It does not own the parts.
struct StaticTrainBean;
class PartData;

enum {
    PART_CLASS_BODY = 0,
    PART_CLASS_ENGINE = 1,
    PART_CLASS_HEAD = 2,
    PART_CLASS_BLUEPRINTS = 3,
};

class TrainInstallData {
public:
    explicit TrainInstallData(StaticTrainBean* train = nullptr) : m_pStb(train) {}
    virtual ~TrainInstallData() = default;
    TrainInstallData(const TrainInstallData&) = delete;
    TrainInstallData& operator=(const TrainInstallData&) = delete;

    StaticTrainBean* GetStb() const { return m_pStb; }
    void SetStb(StaticTrainBean* train) { m_pStb = train; }

    // Into the slot of its class (0 body, 1 engine, 2 head, any other the
    // blueprint slot), replacing the part there.
    void SetPart(PartData* part, int partClass);
    PartData* GetCurBodyPartData() const { return m_pBody; }
    PartData* GetCurEnginePartData() const { return m_pEngine; }
    PartData* GetCurHeadPartData() const { return m_pHead; }
    PartData* GetCurBlueprintsPartData() const { return m_pBlueprints; }
    void SetCurBodyPartData(PartData* part) { m_pBody = part; }
    void SetCurEnginePartData(PartData* part) { m_pEngine = part; }
    void SetCurHeadPartData(PartData* part) { m_pHead = part; }
    void SetCurBlueprintsPartData(PartData* part) { m_pBlueprints = part; }
    // Empties every slot that holds the part; true when one did.
    bool RemovePart(const PartData* part);
    bool IsEmpty() const;

    // The part's count, at most limit; 0 for null.
    static int GetPartDataNum(const PartData* part, int limit);
    int GetCurBodyPartDataNum() const;
    int GetCurEnginePartDataNum() const;
    int GetCurHeadPartDataNum() const;
    int GetCurBlueprintsPartDataNum() const;
    int GetAllPartNum() const;

    // How many trains the slots complete: the smallest count over the part
    // classes the train row asks for; 0 when it asks for none.
    int GetCanCompleteNum() const;
    // The part classes with no part held (0 to 4).
    int GetMissingPartClasses() const;
    // The price of filling the missing part classes, when the train row
    // allows it and one or two classes are missing: the row's fill price
    // in gems, five times for two; without one, in crystals the value of
    // the first held part (head, engine, body, blueprint), which may be 0
    // (a free fill-up). kCannotFill when the type cannot be filled.
    static constexpr int kCannotFill = -1;
    int GetFillPartPrice(bool& inGems) const;
    // One part out of each filled slot.
    void DoInstall();

private:
    StaticTrainBean* m_pStb = nullptr;
    PartData* m_pBody = nullptr;
    PartData* m_pEngine = nullptr;
    PartData* m_pHead = nullptr;
    PartData* m_pBlueprints = nullptr;
};
