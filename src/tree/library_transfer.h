#pragma once
// "导出命令库..." and "导入命令库...": a library file chosen in the standard
// dialogs; an import's new categories and commands join the tree item by item.
#include <functional>
#include <vector>

#include "store/library.h"
#include "tree/library_platform.h"
#include "tree/tree_model.h"

namespace quorvane::tree {

inline constexpr char kExportTitle[] = "导出命令库";
inline constexpr char kImportTitle[] = "导入命令库";
inline constexpr char kExportFileName[] = "命令库.json";
// 命令库文件 (*.json), then every file.
const std::vector<FileTypeFilter>& libraryFileFilters();

class LibraryTransfer {
public:
    // `backUpFirst` runs once a file has passed its checks, before it is merged in.
    LibraryTransfer(TreeModel& model, store::Library& library, const LibraryPlatform& platform,
                    std::function<void()> backUpFirst)
        : model_(model),
          library_(library),
          files_(platform.files),
          messages_(platform.messages),
          backUpFirst_(std::move(backUpFirst)) {}

    void exportLibrary();
    void importLibrary();

private:
    TreeModel& model_;
    store::Library& library_;
    FileDialogs& files_;
    Messages& messages_;
    std::function<void()> backUpFirst_;
};

}  // namespace quorvane::tree
