// Opens an expansion of a catalogue .def file: every catalogue macro that the
// includer has not defined becomes empty, so a pass defines only what it
// needs. Include CatalogEnd.h after the .def files. No include guard: this
// file is meant to be included once per pass.
//
// The macros:
//   MSG(prefix, id, id constant, name, kind) ... END_MSG()   one message
//   ELEM(prefix, name) ... END_ELEM()                        one list element
//   F_U8(name) F_U16(name) F_I32(name) F_F64(name) F_STR(name)
//   F_LIST(name, element class) F_EMB(name, element class)  its fields
// kind is REQ, RES or NOTICE. A pass that leaves MSG undefined may define
//   OUT_MSG(prefix, id, id constant, name)   called for every request
//   IN_MSG(prefix, id, id constant, name)    called for every response and notice
// instead; the class is prefix##name, the handler onMsg##name.
#ifndef MSG
#define MSG(P, Id, Const, Name, Kind) CATALOG_KIND_##Kind(P, Id, Const, Name)
#endif
#ifndef OUT_MSG
#define OUT_MSG(P, Id, Const, Name)
#endif
#ifndef IN_MSG
#define IN_MSG(P, Id, Const, Name)
#endif
#define CATALOG_KIND_REQ(P, Id, Const, Name) OUT_MSG(P, Id, Const, Name)
#define CATALOG_KIND_RES(P, Id, Const, Name) IN_MSG(P, Id, Const, Name)
#define CATALOG_KIND_NOTICE(P, Id, Const, Name) IN_MSG(P, Id, Const, Name)
#ifndef END_MSG
#define END_MSG()
#endif
#ifndef ELEM
#define ELEM(P, Name)
#endif
#ifndef END_ELEM
#define END_ELEM()
#endif
#ifndef F_U8
#define F_U8(Name)
#endif
#ifndef F_U16
#define F_U16(Name)
#endif
#ifndef F_I32
#define F_I32(Name)
#endif
#ifndef F_F64
#define F_F64(Name)
#endif
#ifndef F_STR
#define F_STR(Name)
#endif
#ifndef F_LIST
#define F_LIST(Name, Elem)
#endif
#ifndef F_EMB
#define F_EMB(Name, Elem)
#endif
