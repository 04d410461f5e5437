// The candidate lake: the lines of a lake text file held in file order, with a
// tree of sections, keys and values laid over them. The parameter store reads
// its tables from the process-wide lake of CParameterLake.
//
// A lake of many thousand lines is read often and whole, so its storage is
// cheap: the lines come from a pool of the lake's own, and the texts of lines
// read from a file stand in blocks of the lake that never move; a line holds
// views of its texts. A text set through a node is kept by that node.
#pragma once

#include "framework/FrameworkCore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PELLARIN_API CLake {
public:
  class CNode;
  class CNodeProxy;

  // Blocks of one size, for the lines of one lake: a read of a large file
  // asks the heap a few times rather than once per line. Freed blocks are
  // taken again; the memory goes with the lake. Not locked: a lake is used
  // by one thread at a time.
  class PELLARIN_API CLinePool {
  public:
    CLinePool() = default;
    CLinePool(const CLinePool&) = delete;
    CLinePool& operator=(const CLinePool&) = delete;
    ~CLinePool();
    // A block of size bytes: from the pool for the size of its first block,
    // from the heap for any other size.
    void* take(std::size_t size);
    void give(void* block, std::size_t size) noexcept;

  private:
    struct Free {
      Free* next;
    };
    Free* m_free = nullptr;
    std::size_t m_size = 0;
    std::size_t m_chunkBlocks = 64;
    std::vector<void*> m_chunks;
  };

  template <class T>
  class CLineAllocator {
  public:
    using value_type = T;
    explicit CLineAllocator(CLinePool* pool) noexcept : m_pool(pool) {}
    template <class U>
    CLineAllocator(const CLineAllocator<U>& other) noexcept : m_pool(other.pool()) {}
    T* allocate(std::size_t n) {
      if (n != 1)
        return std::allocator<T>().allocate(n);
      return static_cast<T*>(m_pool->take(sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
      if (n != 1)
        std::allocator<T>().deallocate(block, n);
      else
        m_pool->give(block, sizeof(T));
    }
    CLinePool* pool() const noexcept { return m_pool; }
    template <class U>
    bool operator==(const CLineAllocator<U>& other) const noexcept { return m_pool == other.pool(); }
    template <class U>
    bool operator!=(const CLineAllocator<U>& other) const noexcept { return m_pool != other.pool(); }

  private:
    CLinePool* m_pool;
  };

  // The texts of the lines read, widened, in blocks that stay where they are
  // until the lake lets go of them all.
  class PELLARIN_API CTextBlocks {
  public:
    CTextBlocks() = default;
    CTextBlocks(const CTextBlocks&) = delete;
    CTextBlocks& operator=(const CTextBlocks&) = delete;
    ~CTextBlocks();
    // Each byte as the character of its code.
    std::wstring_view put(const unsigned char* begin, const unsigned char* end);
    void swap(CTextBlocks& other) noexcept;
    void clear() noexcept;

  private:
    std::vector<wchar_t*> m_blocks;
    wchar_t* m_next = nullptr;
    wchar_t* m_stop = nullptr;
  };

  using lines_t = std::list<CNode, CLineAllocator<CNode>>;
  using position = lines_t::iterator;
  using const_position = lines_t::const_iterator;

  // One line of the lake, and the section that line may open.
  class PELLARIN_API CNode {
  public:
    using named_t = std::map<std::wstring, position, std::less<>>;
    using unnamed_t = std::vector<position>;

    CNode() = default;
    CNode(lines_t& lines, const std::wstring& key, const std::wstring& value,
          const std::wstring& comment);
    // A copy keeps its texts itself.
    CNode(const CNode& other);
    CNode(CNode&&) = default;
    CNode& operator=(const CNode& other);
    CNode& operator=(CNode&&) = default;

    // The texts are views, valid while the line is in its lake and the text
    // is not set again.
    CNode& operator=(const std::wstring& value);
    void value(const std::wstring& text);
    std::wstring_view value() const { return m_value; }
    std::wstring_view key() const { return m_key; }
    void comment(const std::wstring& text);
    std::wstring_view comment() const { return m_comment; }
    // Indentation level: -1 for the root and for lines no linking reached.
    std::int32_t depth() const { return m_depth; }

    bool is_named() const { return !m_key.empty(); }
    bool is_section() const { return m_section; }
    std::size_t named_size() const { return m_tree ? m_tree->named.size() : 0; }
    std::size_t unnamed_size() const { return m_tree ? m_tree->unnamed.size() : 0; }

    named_t::const_iterator begin_named() const { return named().begin(); }
    named_t::const_iterator end_named() const { return named().end(); }
    unnamed_t::const_iterator begin_unnamed() const { return unnamed().begin(); }
    unnamed_t::const_iterator end_unnamed() const { return unnamed().end(); }

    // The line of the named child, or the end of the lake.
    position find(const std::wstring& key);
    const_position find(const std::wstring& key) const;
    // Index of the first keyless child with exactly that value, or -1.
    std::int64_t find_value(const std::wstring& value) const;

    CNodeProxy operator[](const std::wstring& key);
    CNodeProxy operator[](const std::wstring& key) const;

    // Makes the line a section when it is none and appends a keyless child;
    // returns its index among the keyless children (-1 for a node that is
    // not a line of a lake).
    std::int64_t push_back(const std::wstring& value);

    // Makes this line the section of the lines from first on; returns the
    // position after its closing line (the end of the lake when it has none).
    position link(position first);

    void clear();
    void clear_section();
    void set_collection(lines_t* lines) { m_collection = lines; }

  private:
    friend class CLake;
    friend class CLakeTestAccess;

    // The texts a node keeps itself: those set through it, and a copy's.
    struct Owned {
      std::wstring key;
      std::wstring value;
      std::wstring comment;
    };
    Owned& owned();
    void own_texts();

    // What a section holds besides its line; only sections have one, so
    // that the many lines of a table stay small.
    struct Tree {
      named_t named;
      unnamed_t unnamed;
      // The first line after the opener and the closing line (the end of the
      // lake without one).
      position first{};
      position end{};
    };
    // The section's tree, made empty when the line has none.
    Tree& tree();
    const named_t& named() const;
    const unnamed_t& unnamed() const;

    position insert(const std::wstring& key);
    void make_section();
    void set_line(const std::wstring& line);
    // The same from the bytes of a file line, each the character of its
    // code; the texts go into the blocks given.
    void set_line(const unsigned char* begin, const unsigned char* end, CTextBlocks& texts);

    position lake_end() const;
    bool own_position(position& self) const;
    void forget_tree(lines_t* lines);

    lines_t* m_collection = nullptr;
    std::wstring_view m_key;
    std::wstring_view m_value;
    std::wstring_view m_comment;
    std::unique_ptr<Owned> m_owned;
    std::unique_ptr<Tree> m_tree;
    std::int32_t m_depth = -1;
    bool m_section = false;
  };

  // What a lookup by key gives, valid while the lake is unchanged: the
  // section's first line, the line found (the end of the lake for a missing
  // key) and the key. The found line is open to the node operations; through
  // a proxy of a constant lake callers only read.
  class PELLARIN_API CNodeProxy {
  public:
    CNodeProxy() = default;
    CNodeProxy(lines_t* lines, position first, position found, std::wstring key)
        : m_lines(lines), m_first(first), m_found(found), m_key(std::move(key)) {}

    position first() const { return m_first; }
    position found() const { return m_found; }
    position end() const { return m_lines ? m_lines->end() : position(); }
    bool exists() const { return m_lines && m_found != m_lines->end(); }
    const std::wstring& key() const { return m_key; }
    // The node found; only when exists().
    CNode& operator*() const { return *m_found; }
    CNode* operator->() const { return &*m_found; }

  private:
    lines_t* m_lines = nullptr;
    position m_first{};
    position m_found{};
    std::wstring m_key;
  };

  explicit CLake(const CString& fileName = CString());
  CLake(const CLake& other);
  CLake& operator=(const CLake& other);
  ~CLake();

  bool read(const CString& fileName);
  // The lines from bytes in memory, read as read() reads a file's.
  bool read(const unsigned char* bytes, std::size_t size);
  // Written atomically; a file another program holds open with read and
  // write sharing, which cannot be replaced, is written in place from a
  // complete temporary file beside it (see the definition).
  bool write(const CString& fileName) const;
  // For tests: asked before a file held open by another program is written
  // in place; true fails that writing as though the system had refused it
  // (null: no seam).
  static void SetInPlaceFault(bool (*fails)());

  void clear();
  // Nothing but the root.
  bool empty() const { return m_lines.size() <= 1; }
  CString filename() const { return m_filename; }
  void merge(const CLake& other);

  CNodeProxy operator[](const std::wstring& key);
  CNodeProxy operator[](const std::wstring& key) const;

private:
  friend class CLakeTestAccess;

  CNode& root() { return m_lines.front(); }
  const CNode& root() const { return m_lines.front(); }
  void adopt(lines_t& lines);
  void link_root();
  // Reads the blocks next hands out (false: a read error, an empty block: the end).
  bool read_blocks(const std::function<bool(const unsigned char*& block, std::size_t& size)>& nextBlock);

  mutable CString m_filename;
  // Declared before the lines, which use them until they go.
  CLinePool m_pool;
  CTextBlocks m_texts;
  lines_t m_lines;
};

// Owner of the process-wide candidate lake.
class PELLARIN_API CParameterLake {
public:
  // Created empty on the first call, safely also when threads call first at
  // once; destroyed at the end of the process.
  static CLake& Lake();
};
