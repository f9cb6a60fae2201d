#pragma once
// The catalogue's documents, written from the sources exactly as the game and the backend read
// them: the catalogue document (root lists "Categories", "Promotions", "BundleItems", "OfferPacks",
// every scalar a JSON string, keys in the writers' order), the remote configuration with every key,
// the built-in service's rows, the nine catalogue tables of the developer tools, and the pool of
// pictures from which the service may draw the daily and premium pictures.
#include <string>

#include <nlohmann/json.hpp>

#include "Source.h"

namespace catalogue {

using Json = nlohmann::ordered_json;

// Where things lie in the storage and content-delivery tree, relative to its root.
std::string PictureFile(const Pack& pack, const char* folder, bool hd, const std::string& name);
std::string ThumbSName(const Pack& pack, int number);  // by position, or by number for daily and premium
std::string BannerFile(const Promotion& promotion, bool hd);
constexpr const char* kMetaFile = "files/metaData.lzma";

Json MetadataDocument(const Catalogue& catalogue);
Json GameConfig();
Json BackendRows(const Catalogue& catalogue, const std::string& configuration);
Json Tables(const Catalogue& catalogue);
Json Pool(const Catalogue& catalogue);

// A stable backend-style object id (ten letters and digits) for rows the sources do not name.
std::string RowId(const std::string& key);

}  // namespace catalogue
