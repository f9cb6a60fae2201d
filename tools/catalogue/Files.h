#pragma once
// Writing the catalogue's output tree: every file is written only when its bytes change (so a
// rebuild that makes the same catalogue leaves time stamps alone and the archive step idle), and
// the tree keeps account of what it wrote so that files of a pack or picture that was removed from
// the sources do not linger.
#include <set>
#include <string>
#include <vector>

namespace catalogue {

std::vector<unsigned char> ReadBytes(const std::string& path);

class OutputTree {
  public:
    explicit OutputTree(std::string root) : root_(std::move(root)) {}

    // `relative` below the root; parents are made as needed.
    void Write(const std::string& relative, const std::vector<unsigned char>& bytes);
    void Write(const std::string& relative, const std::string& text);
    void Copy(const std::string& relative, const std::string& from);

    // Deletes every file under `relative` (a folder of the root) that this run did not write.
    void Prune(const std::string& relative) const;

    const std::string& root() const { return root_; }
    const std::set<std::string>& written() const { return written_; }

  private:
    std::string root_;
    std::set<std::string> written_;
};

void WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace catalogue
