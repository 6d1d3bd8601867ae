#pragma once
// Ids of the login catalogue, counted like the game ids from
// CL_APP_MSG_DEFINE_BEGIN (100): 101 to 110, CL_APP_MSG_DEFINE_END 111. They
// overlap the game ids; the connection a frame came on picks the catalogue.
#include "zel/net/SysMsgDefine.h"

namespace cl_msg_id_order {
enum : int {
    BEGIN = SYS_MSG_DEFINE_END + 1,
#define MSG(P, Id, Const, Name, Kind) Const,
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    END
};
}  // namespace cl_msg_id_order

inline constexpr int CL_APP_MSG_DEFINE_BEGIN = cl_msg_id_order::BEGIN;
inline constexpr int CL_APP_MSG_DEFINE_END = cl_msg_id_order::END;
static_assert(CL_APP_MSG_DEFINE_BEGIN == 100, "login ids start after the system ids");
static_assert(CL_APP_MSG_DEFINE_END == 111, "the login catalogue has 10 messages");

#define MSG(P, Id, Const, Name, Kind)                  \
    inline constexpr int Const = cl_msg_id_order::Const; \
    static_assert(Const == Id, #Const " is not at its place in the declaration order");
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
