#pragma once

#include <sys/resource.h>

// A full disk for the life of the object, simulated by a limit on the size of the files the
// process writes, which holds for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};
