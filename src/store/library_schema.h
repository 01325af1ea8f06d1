#pragma once
// The names of the library's three tables and their columns, as the file
// stores them. Written here once; only the library module uses them.
namespace quorvane::store {

// Every table's key: rows are addressed by it.
inline constexpr char kIdColumn[] = "ID";
// Every table describes its rows in a column of this name; in 分类表 and 命令库
// it is stored escaped ("^!" for an apostrophe), in 命令表 as typed.
inline constexpr char kDescriptionColumn[] = "说明";

inline constexpr char kCategoryTable[] = "分类表";
inline constexpr char kCategoryNameColumn[] = "分类名";
inline constexpr char kCategoryNumberColumn[] = "序号";
inline constexpr char kCategoryParentColumn[] = "父类";

inline constexpr char kCommandTable[] = "命令库";
inline constexpr char kCommandNameColumn[] = "命令名";
inline constexpr char kChineseNameColumn[] = "中文名";
inline constexpr char kCommandCategoryColumn[] = "分类";

inline constexpr char kHintTable[] = "命令表";
inline constexpr char kHintWordColumn[] = "命令";

}  // namespace quorvane::store
