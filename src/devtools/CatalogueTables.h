#pragma once
// The names of the nine backend tables that hold the catalogue, and of the columns the developer
// tools read and write. docs/backend.md describes every column and who writes it. No screen of the
// game reads these tables: the game sees the catalogue only through the document the publisher
// makes from them.
//
// How they hang together: an application's categories are its category links
// (Application_Category), each category link's packs are the pack links
// (Subcategory_Application_Category) that point at it, and each pack's pictures are the pack
// picture links (PackItem) that point at the pack. The developer tools create the three link
// tables and fill the tags; everything else is entered by hand.
#include <string_view>

namespace devtools::tables {

// Reads go in pages of this many rows, the most the backend hands out at once.
inline constexpr int kPageRows = 1000;

inline constexpr std::string_view kApplication = "Application";
inline constexpr std::string_view kCategory = "Category";
inline constexpr std::string_view kApplicationCategory = "Application_Category";
inline constexpr std::string_view kSubCategory = "SubCategory";
inline constexpr std::string_view kPackLink = "Subcategory_Application_Category";
inline constexpr std::string_view kImages = "Images";
inline constexpr std::string_view kPackItem = "PackItem";
inline constexpr std::string_view kPromotions = "Promotions";
inline constexpr std::string_view kBundleItems = "BundleItems";

namespace column {
// Category.
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kSortOrder = "sortOrder";
// Application_Category.
inline constexpr std::string_view kAppObjectId = "appObjectId";
inline constexpr std::string_view kCategoryObjectId = "categoryObjectId";
inline constexpr std::string_view kSortOrderCategory = "sortOrderCategory";
// SubCategory.
inline constexpr std::string_view kCategoryType = "CategoryType";
inline constexpr std::string_view kPublishStatus = "publishStatus";
inline constexpr std::string_view kIsNew = "isNew";
inline constexpr std::string_view kIsPremium = "isPremium";
inline constexpr std::string_view kTags = "tags";
// Subcategory_Application_Category.
inline constexpr std::string_view kAppCategoryObjectId = "appCategoryObjectId";
inline constexpr std::string_view kSubcategoryObjectId = "subcategoryObjectId";
inline constexpr std::string_view kSortOrderSubcategory = "sortOrderSubcategory";
// Images.
inline constexpr std::string_view kImageSubCategory = "SubCategory";
inline constexpr std::string_view kImageId = "imageId";
inline constexpr std::string_view kAvailableDate = "availableDate";
inline constexpr std::string_view kPremiumSubCatId = "premiumSubCatId";
inline constexpr std::string_view kOriginalImageId = "originalImageId";
// PackItem.
inline constexpr std::string_view kImageObjectId = "imageObjectId";
inline constexpr std::string_view kSortOrderImage = "sortOrderImage";
inline constexpr std::string_view kIsThumbnail = "isThumbnail";
inline constexpr std::string_view kPremiumSubcategoryId = "premiumSubcategoryId";
// Promotions and BundleItems.
inline constexpr std::string_view kAppId = "appId";
}  // namespace column

// The pack columns a pack link copies, each only when the pack row has it; "sortOrder" goes into
// "sortOrderSubcategory". "isNew" is copied always and is required.
struct CopiedColumn {
    std::string_view from;
    std::string_view to;
};
inline constexpr CopiedColumn kPackLinkCopies[] = {
    {"month", "month"},
    {"isLocal", "isLocal"},
    {"publishStatus", "publishStatus"},
    {"versionNumber", "versionNumber"},
    {"sortOrderPopular", "sortOrderPopular"},
    {"isPremium", "isPremium"},
    {"sortOrder", "sortOrderSubcategory"},
    {"isPopular", "isPopular"},
    {"isDailyFree", "isDailyFree"},
    {"year", "year"},
    {"isPurchaseItem", "isPurchaseItem"},
};

}  // namespace devtools::tables
