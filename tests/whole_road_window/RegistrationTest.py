"""The window road is registered on a machine without its tools, and fails there naming them.

Usage: RegistrationTest.py CMAKE CTEST ROAD_FOLDER. Configures a scratch project over the road's
folder with every search path for programs turned off, so that none of the tools is found.
"""

import os
import shutil
import subprocess
import sys
import tempfile


def main():
    cmake, ctest, road = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "source")
        build = os.path.join(scratch, "build")
        os.makedirs(source)
        with open(os.path.join(source, "CMakeLists.txt"), "w", encoding="utf-8") as lists:
            lists.write(
                "cmake_minimum_required(VERSION 3.20)\n"
                "project(road NONE)\n"
                "enable_testing()\n"
                "add_custom_target(plankora)\n"
                f'add_subdirectory("{road}" road)\n'
            )
        configure = subprocess.run(
            [cmake, "-S", source, "-B", build, "-G", "Ninja",
             f"-DCMAKE_MAKE_PROGRAM={shutil.which('ninja')}",
             f"-DPython3_EXECUTABLE={sys.executable}",
             "-DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF",
             "-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF",
             "-DCMAKE_FIND_USE_CMAKE_PATH=OFF"],
            capture_output=True, text=True)
        if configure.returncode != 0:
            print(configure.stdout, configure.stderr)
            return 1
        listed = subprocess.run([ctest, "-N"], cwd=build, capture_output=True, text=True).stdout
        for scenario in ("road", "faults", "day"):
            if f"whole_road_window.{scenario}" not in listed:
                print(f"whole_road_window.{scenario} is not registered without its tools:\n{listed}")
                return 1
        run = subprocess.run([ctest, "-R", r"^whole_road_window\.road$", "--output-on-failure"],
                             cwd=build, capture_output=True, text=True)
        if run.returncode == 0:
            print("the road passed without its tools:\n" + run.stdout)
            return 1
        for tool in ("Xvfb", "xdotool", "pdftotext", "pdfinfo"):
            if tool not in run.stdout:
                print(f"the failure does not name {tool}:\n{run.stdout}")
                return 1
    print("registered, and fails naming what is missing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
