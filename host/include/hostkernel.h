// The host layer's kernel32 subset: files, directories, errors, process start and end.
// Included through windows.h only.
#pragma once
