/*
 * Writes files after comparing size and then bytes, and records each relative name in a set. Text
 * and copied files both end in the byte-vector Write, which adds the name only once the bytes are
 * in place. Prune reads that set, so it must follow the run's last write, or it deletes files not
 * yet written again.
 */
#include "Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace catalogue {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // The size test spares reading a file of another length; a missing file sets ec and so counts
    // as changed.
    if (fs::file_size(path, ec) == bytes.size() && !ec && ReadBytes(path) == bytes) return;
    fs::create_directories(fs::path(path).parent_path());
    // Written beside and renamed, so an interrupted build never leaves half a picture behind.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("short write to " + temp);
    }
    // The block above has closed the stream, so the file is no longer open when it takes its final
    // name.
    fs::rename(temp, path);
}

void OutputTree::Write(const std::string& relative, const std::vector<unsigned char>& bytes) {
    WriteIfChanged(root_ + "/" + relative, bytes);
    written_.insert(relative);
}

void OutputTree::Write(const std::string& relative, const std::string& text) {
    Write(relative, std::vector<unsigned char>(text.begin(), text.end()));
}

void OutputTree::Copy(const std::string& relative, const std::string& from) {
    Write(relative, ReadBytes(from));
}

void OutputTree::Prune(const std::string& relative) const {
    const fs::path top = fs::path(root_) / relative;
    if (!fs::exists(top)) return;
    // Collected first and deleted afterwards, because removing entries during the walk leaves the
    // iterator's behaviour unspecified.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (entry.is_regular_file() && !written_.count(fs::relative(entry.path(), root_).generic_string()))
            stale.push_back(entry.path());
    for (const auto& p : stale) fs::remove(p);
    // Folders emptied by the pruning go too, deepest first.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Reverse iterators sort in descending order, so "a/b" comes before "a" and a parent is tested
    // after its children.
    std::sort(folders.rbegin(), folders.rend());
    for (const auto& f : folders)
        if (fs::is_empty(f)) fs::remove(f);
}

}  // namespace catalogue
