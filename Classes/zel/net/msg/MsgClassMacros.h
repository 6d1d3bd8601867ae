// Catalogue pass that defines the message and element classes (include
// before CatalogBegin.h and a .def file). No include guard.
//
// Each class derives from MsgBean and has, per field in wire order, one
// private member and its accessors:
//   u8, u16, i32, f64  Get<F>() / Set<F>(value)    (u16 is held as short)
//   str                Get<F>() returns a reference, Set<F>(const string&)
//   list               GetP<F>() (E* const*) / SetP<F>(E**), Get<F>Len() / Set<F>Len(int),
//                      Take<F>(i), Erase<F>(i)   (see MsgFieldHolders.h for who owns what)
//   embedded           GetP<F>() / SetP<F>(E*)
// The constructor zeroes every field; a message also sets its id constant.
// Copies are deep, moves hand the lists over. GetSize() (the body length)
// is defined with the readers and writers. MsgFields<class> walks the fields
// for the codec.
#define CATALOG_CLASS_HEAD_(P, Name)                         \
    class P##Name : public MsgBean {                          \
        friend struct MsgFields<P##Name>;                     \
                                                              \
    public:                                                   \
        ~P##Name() override = default;                        \
        P##Name(const P##Name&) = default;                    \
        P##Name(P##Name&&) = default;                         \
        P##Name& operator=(const P##Name&) = default;         \
        P##Name& operator=(P##Name&&) = default;              \
        int GetSize() const override;

#define MSG(P, Id, Const, Name, Kind) \
    CATALOG_CLASS_HEAD_(P, Name)      \
    P##Name() {                       \
        SetID(Const);                 \
        SetSize(0);                   \
    }
#define END_MSG() };
#define ELEM(P, Name)            \
    CATALOG_CLASS_HEAD_(P, Name) \
    P##Name() = default;
#define END_ELEM() };

#define CATALOG_SCALAR_(T, F)                 \
public:                                       \
    T Get##F() const { return m_##F; }        \
    void Set##F(T value) { m_##F = value; }   \
                                              \
private:                                      \
    T m_##F = 0;

#define F_U8(F) CATALOG_SCALAR_(unsigned char, F)
#define F_U16(F) CATALOG_SCALAR_(short, F)
#define F_I32(F) CATALOG_SCALAR_(int, F)
#define F_F64(F) CATALOG_SCALAR_(double, F)
#define F_STR(F)                                             \
public:                                                      \
    std::string& Get##F() { return m_##F; }                  \
    const std::string& Get##F() const { return m_##F; }      \
    void Set##F(const std::string& value) { m_##F = value; } \
                                                             \
private:                                                     \
    std::string m_##F;
#define F_LIST(F, E)                                                        \
public:                                                                     \
    E* const* GetP##F() const { return m_##F.p; }                           \
    void SetP##F(E** value) { m_##F.p = value; }                            \
    int Get##F##Len() const { return m_##F.n; }                             \
    void Set##F##Len(int value) { m_##F.n = value; }                        \
    std::unique_ptr<E> Take##F(int index) { return m_##F.Take(index); }     \
    void Erase##F(int index) { m_##F.Erase(index); }                        \
                                                                            \
private:                                                                    \
    MsgList<E> m_##F;
#define F_EMB(F, E)                               \
public:                                           \
    E* GetP##F() const { return m_##F.p; }        \
    void SetP##F(E* value) { m_##F.p = value; }   \
                                                  \
private:                                          \
    MsgPtr<E> m_##F;
