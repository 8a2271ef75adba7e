#pragma once

// Why the last open, read or write of a list file failed, for the caller's message.
enum class ListFileError {
    None,
    NotFound,   // the file to read does not exist
    Unreadable, // the file to read is not a list of its kind
    AccessDenied, // the file, its folder or its medium cannot be written
    WriteFailed,
    Refused, // the kind cannot carry a person of the list; nothing was written
};
