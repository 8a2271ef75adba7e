#pragma once

// Why the last write of a list file failed, for the caller's message.
enum class ListFileError {
    None,
    AccessDenied, // the file, its folder or its medium cannot be written
    WriteFailed,
    Refused, // the kind cannot carry a person of the list; nothing was written
};
