"""The targets of the build as its CMake files declare them: which folder makes which target and
which targets each one names. Shared by the scripts that check and draw the dependencies."""
import os
import re

CALL = re.compile(r"\b(pk_library|pk_test|pk_fuzz_target|pk_link_deps|target_link_libraries|add_library|add_executable)"
                  r"\s*\(([^()]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "DEPS", "PRIVATE_DEPS", "SOURCES", "SHARED", "STATIC", "OBJECT", "UI",
            "ALL_VISIBLE", "EXPORT_MACRO"}


def cmake_calls(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    for name, args in CALL.findall(text):
        yield name, args.split()


def folder_list(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"foreach\(dir\s+([^)]*)\)", text)
    return match.group(1).split() if match else []


def dependency_words(args):
    """The library names of a call's arguments: keywords, variables, options and files left out."""
    words = []
    valued = False
    for word in args:
        if valued:
            valued = False
            continue
        if word == "EXPORT_MACRO":
            valued = True
            continue
        if word in KEYWORDS or word.startswith("$") or word.startswith("-") or "." in word or "::" in word:
            continue
        words.append(word)
    return words


class Build:
    def __init__(self, root):
        self.root = root
        self.deps = {}  # target -> the targets it names
        self.folder_target = {}  # folder -> the target its sources make
        self.file_target = {}  # a source file of a multi-target folder -> its target
        self.test_folders = set()
        self.ui_targets = set()  # the targets whose CMake call says UI: the only ones that use Qt

    def add_deps(self, target, words):
        self.deps.setdefault(target, set()).update(w for w in words if w != target)

    def read(self):
        for folder in folder_list(self.root):
            self.read_folder(folder)
        tests = os.path.join(self.root, "tests")
        for here, _, files in os.walk(tests):
            if "CMakeLists.txt" in files and here != tests:
                self.read_folder(os.path.relpath(here, self.root), test=True)
        if os.path.exists(os.path.join(self.root, "fuzz", "CMakeLists.txt")):
            self.read_fuzz()

    def read_folder(self, folder, test=False):
        path = os.path.join(self.root, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            return
        first = None
        for name, args in cmake_calls(path):
            if not args:
                continue
            target = args[0]
            if name in ("pk_library", "pk_test") and "UI" in args[1:]:
                self.ui_targets.add(target if name == "pk_library" else "test_" + target)
            if name == "pk_library":
                first = first or target
                words = dependency_words(args[1:])
                self.add_deps(target, words)
            elif name == "pk_test":
                target = "test_" + target
                first = first or target
                self.add_deps(target, dependency_words(args[1:]))
            elif name in ("add_library", "add_executable"):
                first = first or target
                # A library made of another's objects is the same code under a second name.
                objects = re.findall(r"\$<TARGET_OBJECTS:([^>]+)>", " ".join(args))
                for other in objects:
                    self.add_deps(target, [other])
                self.deps.setdefault(target, set())
            elif name in ("pk_link_deps", "target_link_libraries"):
                self.add_deps(target, dependency_words(args[1:]))
        if first:
            self.folder_target[folder] = first
            if test:
                self.test_folders.add(folder)

    def read_fuzz(self):
        path = os.path.join(self.root, "fuzz", "CMakeLists.txt")
        self.folder_target["fuzz"] = "fuzz"
        self.deps.setdefault("fuzz", set())
        for name, args in cmake_calls(path):
            if name == "pk_fuzz_target" and len(args) > 1:
                target = "fuzz_" + args[0]
                self.file_target[os.path.join("fuzz", args[1])] = target
                self.add_deps(target, dependency_words(args[2:]))
            elif name == "add_executable" and len(args) > 1:
                for source in args[1:]:
                    if source.endswith(".cpp"):
                        self.file_target[os.path.join("fuzz", source)] = args[0]
                self.deps.setdefault(args[0], set())
            elif name in ("pk_link_deps", "target_link_libraries") and args:
                self.add_deps(args[0], dependency_words(args[1:]))

    def reach(self, target, seen=None):
        seen = set() if seen is None else seen
        for dep in self.deps.get(target, ()):
            if dep not in seen:
                seen.add(dep)
                self.reach(dep, seen)
        return seen

    def owner_folder(self, path):
        """The nearest folder of the path that makes a target (a folder's subfolders without a
        CMake file of their own belong to it)."""
        folder = os.path.dirname(path)
        while folder:
            if folder in self.folder_target:
                return folder
            folder = os.path.dirname(folder)
        return None

    def target_of(self, path):
        if path in self.file_target:
            return self.file_target[path]
        folder = self.owner_folder(path)
        return self.folder_target.get(folder) if folder else None
