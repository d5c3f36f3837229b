#pragma once
// The Detour objects behind a NavMesh.

#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <vector>

namespace qt {

struct NavMesh::Detour {
    static constexpr int kMaxSearchNodes = 4096;

    Detour() = default;
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;

    std::vector<std::vector<unsigned char>> tileData; // owned here; Detour links tiles inside it
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr; // one thread (the frame loop) uses it
    dtQueryFilter filter;
};

} // namespace qt
