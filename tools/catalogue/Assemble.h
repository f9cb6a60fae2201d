#pragma once
// The two steps of the catalogue build.
//
// CropPicture makes every shape of one picture (the puzzle picture, the film strip and preview
// thumbnails, the tile, the announcement picture, the banner, and the slideshow picture when the
// picture is marked for it) at both qualities into a work folder. Each picture is its own step, so
// the pictures are cropped in parallel and only a changed picture is cropped again.
//
// Assemble lays the cropped pictures out as the game and the built-in service expect them:
//   catalogue/   one folder per pack at its DirectoryURL, with images/, thumb_c/, thumb_s/ and their
//                "-hd" twins, the four zip archives, the tile and newPack pictures; promotions/ with
//                the banners; files/ with the backend's catalogue file; backend.json (the service's
//                "Configurations" and "MetaData" rows), tables.json (the catalogue tables), pool.json
//   resources/   the built-in "gameConfig" and "metaData" copies
//   staging/     the files the asset archives carry, one folder per archive, and catalogue.stamp
#include <string>

#include "Source.h"

namespace catalogue {

void CropPicture(const std::string& blockPath, const std::string& workDir);

void Assemble(const std::string& picturesPath, const std::string& cataloguePath, const std::string& workDir,
              const std::string& assetDir);

// The file a crop step writes for a shape.
std::string CropFile(Shape shape, bool hd);

}  // namespace catalogue
