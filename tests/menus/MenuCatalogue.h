#pragma once
// A small catalogue for the menus' tests: a normal pack "Birds" (pictures 1 to 8) beside
// "Birds2" (whose name begins with the other's), the daily pack (a picture for each day of the
// month) and the premium pack (20 pictures released one a day from 2031-02-14, each a copy of a
// Birds picture), all in the category "Free".
#include <memory>
#include <string>

#include "catalogue/KTMetaDataModel.h"
#include "platform/Json.h"

namespace menus_testing {

inline constexpr const char* kBirdsId = "PkBirds001";
inline constexpr const char* kBirds2Id = "PkBirds002";
inline constexpr const char* kDailyId = "PkDaily001";
inline constexpr const char* kPremiumId = "PkPremium1";
inline constexpr int kPremiumCount = 20;

platform::Json PictureRecord(int number, std::string title, std::string date = "03/01/2024 00:00:00");
platform::Json CatalogueDocument();
std::shared_ptr<KTDataModel::KTMetaDataModel> Catalogue();

}  // namespace menus_testing
