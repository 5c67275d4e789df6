#!/usr/bin/env python3
"""Compares the engine stand-ins of the Unreal compile check with an engine version's own headers.

    python3 scripts/standin-drift.py ENGINE [ENGINE...]

ENGINE is an engine source tree (a folder holding Engine/Source/Runtime) or a bare git snapshot of
one (its HEAD is read). For each stand-in header, editor and game target, under the include order
a new project has:
- includes: a stand-in includes every modelled header (one with a stand-in) that the engine's
  header includes, and nothing the engine's header does not reach, directly or through headers
  without stand-in; so it shows the glue no more than the engine would. A modelled header reached
  only through headers without stand-in may be left out (counted in the summary).
  Standard-library includes are not compared.
- names: every name a stand-in declares must occur in the engine's header or in a header without
  stand-in that it reaches (a forward declaration counts).
A stand-in whose `#error` is active for the version must match a header the version lacks.
Prints one line per drift and a summary per tree; exits 1 when any include drifts, 2 when a tree
cannot be read. Nothing is written.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAND_INS = os.path.join(ROOT, "Tests", "UnrealCompileCheck", "EngineStandIns")
TARGETS = (("editor", 1), ("game", 0))
# The engine's sources, and the plugins whose modules the glue may use.
SOURCES = ("Engine/Source", "Engine/Plugins/Runtime/nDisplay/Source/DisplayCluster")

KEYWORDS = set(
    """alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class const
    consteval constexpr constinit const_cast continue decltype default delete do double dynamic_cast
    else enum explicit export extern false final float for friend goto if inline int long mutable
    namespace new noexcept not nullptr operator or override private protected public register
    reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
    switch template this thread_local throw true try typedef typeid typename union unsigned using
    virtual void volatile wchar_t while std size_t""".split()
)


class Tree:
    """An engine tree's files: a folder or the HEAD of a bare git snapshot."""

    def __init__(self, Location):
        self.Folder = None
        self.Git = None
        self.Batch = None
        self.Cache = {}
        if os.path.isdir(os.path.join(Location, "Engine", "Source", "Runtime")):
            self.Folder = Location
            Names = []
            for Base in [os.path.join(Location, *Part.split("/")) for Part in SOURCES]:
                for Dir, _, Files in os.walk(Base):
                    for File in Files:
                        if File.endswith((".h", ".inl")):
                            Names.append(os.path.relpath(os.path.join(Dir, File), Location))
        else:
            Listing = subprocess.run(
                ["git", "-C", Location, "ls-tree", "-r", "--name-only", "HEAD", *SOURCES],
                capture_output=True, text=True)
            if Listing.returncode != 0 or not Listing.stdout:
                raise RuntimeError(f"{Location} holds neither Engine/Source/Runtime nor a git snapshot of it")
            self.Git = Location
            Names = [Name for Name in Listing.stdout.splitlines() if Name.endswith((".h", ".inl"))]
        self.Files = set(Names)
        # Include names as the build tool's module folders give them: the path after Public/,
        # Classes/ or Internal/ of a runtime module, and the path under Engine/Source.
        self.ByInclude = {}
        for Name in sorted(Names, key=lambda N: (not N.startswith("Engine/Source/Runtime/"), N)):
            Parts = Name.split("/")
            for Index, Part in enumerate(Parts[:-1]):
                if Part in ("Public", "Classes", "Internal"):
                    self.ByInclude.setdefault("/".join(Parts[Index + 1:]), Name)
            self.ByInclude.setdefault("/".join(Parts[2:]), Name)

    def Read(self, Name):
        if Name not in self.Cache:
            if self.Folder:
                with open(os.path.join(self.Folder, Name), encoding="utf-8", errors="replace") as File:
                    self.Cache[Name] = File.read()
            else:
                if self.Batch is None:
                    self.Batch = subprocess.Popen(["git", "-C", self.Git, "cat-file", "--batch"],
                                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                self.Batch.stdin.write(f"HEAD:{Name}\n".encode())
                self.Batch.stdin.flush()
                Header = self.Batch.stdout.readline().split()
                Size = int(Header[2]) if len(Header) == 3 else 0
                Body = self.Batch.stdout.read(Size) if Size else b""
                if Size:
                    self.Batch.stdout.read(1)
                self.Cache[Name] = Body.decode("utf-8", errors="replace")
        return self.Cache[Name]

    def Resolve(self, Include, From):
        Beside = os.path.normpath(os.path.join(os.path.dirname(From), Include))
        if Beside in self.Files:
            return Beside
        return self.ByInclude.get(Include)

    def Version(self):
        Text = self.Read(self.ByInclude.get("Runtime/Launch/Resources/Version.h", ""))
        Major = re.search(r"#define\s+ENGINE_MAJOR_VERSION\s+(\d+)", Text)
        Minor = re.search(r"#define\s+ENGINE_MINOR_VERSION\s+(\d+)", Text)
        if not Major or not Minor:
            raise RuntimeError("no Engine/Source/Runtime/Launch/Resources/Version.h")
        return int(Major.group(1)), int(Minor.group(1))


def StripComments(Text):
    Text = re.sub(r"\\\n", " ", Text)
    Pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def Keep(Match):
        Token = Match.group(0)
        if Token.startswith("/"):
            return " " + "\n" * Token.count("\n")
        return Token

    return Pattern.sub(Keep, Text)


def Evaluate(Expression, Macros):
    """An #if expression: True, False, or None when it depends on a macro not known here."""
    Expression = re.sub(r"defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+)",
                        lambda M: "1" if (M.group(1) or M.group(2)) in Macros else "0", Expression)
    Unknown = False

    def Name(Match):
        nonlocal Unknown
        Word = Match.group(0)
        if Word in Macros:
            return str(Macros[Word])
        if Word.startswith("UE_ENABLE_INCLUDE_ORDER_DEPRECATED_IN_"):
            return "0"
        Unknown = True
        return "0"

    Expression = re.sub(r"\b[A-Za-z_]\w*\b", Name, Expression)
    if Unknown:
        return None
    Python = Expression.replace("&&", " and ").replace("||", " or ")
    Python = re.sub(r"!(?!=)", " not ", Python)
    Python = re.sub(r"(\d+)[uUlL]+\b", r"\1", Python)
    try:
        return bool(eval(Python, {"__builtins__": {}}))
    except Exception:
        return None


def Preprocess(Text, Macros):
    """The lines a header compiles with Macros: (lines, quoted includes, maybe-includes, errors).
    Lines under a condition that cannot be decided count as maybe (their includes allowed, not
    required; their code skipped)."""
    Lines, Includes, Maybe, Errors = [], [], [], []
    Stack = []  # (state, any branch taken): state True, False or None

    def Active():
        return all(State is True for State, _ in Stack)

    def Possible():
        return all(State is not False for State, _ in Stack)

    for Line in StripComments(Text).split("\n"):
        Directive = re.match(r"\s*#\s*(\w+)\s*(.*)", Line)
        if not Directive:
            if Active():
                Lines.append(Line)
            continue
        Word, Rest = Directive.group(1), Directive.group(2).strip()
        if Word in ("if", "ifdef", "ifndef"):
            if Word == "ifdef":
                State = Rest.split()[0] in Macros if Rest else False
            elif Word == "ifndef":
                State = (Rest.split()[0] not in Macros) if Rest else True
            else:
                State = Evaluate(Rest, Macros)
            Stack.append((State, State is True))
        elif Word == "elif" and Stack:
            _, Taken = Stack[-1]
            State = False if Taken else Evaluate(Rest, Macros)
            Stack[-1] = (State, Taken or State is True)
        elif Word == "else" and Stack:
            Previous, Taken = Stack[-1]
            State = False if Taken else (None if Previous is None else True)
            Stack[-1] = (State, True)
        elif Word == "endif" and Stack:
            Stack.pop()
        elif Word == "include":
            Quoted = re.match(r'"([^"]+)"', Rest)
            if Quoted and Active():
                Includes.append(Quoted.group(1))
            elif Quoted and Possible():
                Maybe.append(Quoted.group(1))
        elif Word == "define" and Active():
            Defined = re.match(r"(\w+)", Rest)
            if Defined:
                Macros.setdefault(Defined.group(1), 1)
                Lines.append(f"__define__ {Defined.group(1)} ;")
        elif Word == "error" and Active():
            Errors.append(Rest)
    return Lines, Includes, Maybe, Errors


def DeclaredNames(Code):
    """Names a stand-in declares: types, functions, members, enumerators, aliases, macros."""
    Tokens = re.findall(r"[A-Za-z_]\w*|::|[{}();,=:<>\[\]~]|\S", Code)
    Names = set()
    Scopes = ["namespace"]
    Statement = []
    Index = 0
    while Index < len(Tokens):
        Token = Tokens[Index]
        Index += 1
        if Scopes[-1] == "body":
            Depth = 1
            while Index < len(Tokens) and Depth:
                Depth += {"{": 1, "}": -1}.get(Tokens[Index], 0)
                Index += 1
            Scopes.pop()
            Statement = []
            continue
        if Token == "{":
            Kind = StatementKind(Statement, Scopes[-1])
            if Kind != "body":
                Names.update(StatementNames(Statement, Scopes[-1], True))
            Scopes.append(Kind)
            Statement = []
        elif Token == "}":
            if Scopes[-1] == "enum":
                Names.update(Enumerators(Statement))
            if len(Scopes) > 1:
                Scopes.pop()
            Statement = []
        elif Token == ";":
            if Scopes[-1] != "enum":
                Names.update(StatementNames(Statement, Scopes[-1], False))
            Statement = []
        elif Token == ":" and Scopes[-1] == "class" and Statement in (["public"], ["protected"], ["private"]):
            Statement = []
        else:
            Statement.append(Token)
    return {Name for Name in Names if Name not in KEYWORDS}


def WithoutTemplateHeads(Statement):
    Result, Index = [], 0
    while Index < len(Statement):
        if Statement[Index] == "template" and Index + 1 < len(Statement) and Statement[Index + 1] == "<":
            Depth, Index = 0, Index + 1
            while Index < len(Statement):
                Depth += {"<": 1, ">": -1}.get(Statement[Index], 0)
                Index += 1
                if Depth == 0:
                    break
            continue
        Result.append(Statement[Index])
        Index += 1
    return Result


def StatementKind(Statement, Scope):
    Plain = WithoutTemplateHeads(Statement)
    if "namespace" in Plain[:2]:
        return "namespace"
    if "enum" in Plain[:3] and "(" not in Plain:
        return "enum"
    if any(Word in Plain for Word in ("class", "struct", "union")) and "(" not in Plain:
        return "class"
    return "body"


def StatementNames(Statement, Scope, bOpensScope):
    Plain = WithoutTemplateHeads(Statement)
    if not Plain or Plain[0] in ("friend", "static_assert", "return"):
        return set()
    if Plain[0] == "__define__":
        return {Plain[1]}
    Names = set()
    if Plain[0] == "using":
        if "=" in Plain:
            return {Plain[Plain.index("=") - 1]}
        return {Plain[-1]} if len(Plain) > 1 and Plain[1] != "namespace" else set()
    if Plain[0] == "namespace":
        return {Plain[1]} if len(Plain) > 1 and re.match(r"\w", Plain[1]) else set()
    for Keyword in ("class", "struct", "union", "enum"):
        if Keyword in Plain and "(" not in Plain:
            At = Plain.index(Keyword) + 1
            while At < len(Plain) and Plain[At] in ("class", "struct"):
                At += 1
            while At < len(Plain) and Plain[At] in ("alignas",) or (At < len(Plain) and Plain[At].isupper() and Plain[At].endswith("_API")):
                At += 1
            if At < len(Plain) and re.match(r"[A-Za-z_]", Plain[At]):
                Names.add(Plain[At])
            return Names
    if Plain[0] == "typedef":
        return {Plain[-1]} if re.match(r"[A-Za-z_]", Plain[-1]) else set()
    Depth = 0
    for At, Token in enumerate(Plain):
        if Token == "(" and Depth == 0:
            Before = Plain[At - 1] if At else ""
            if At >= 2 and Plain[At - 2] == "operator" or Before == "operator":
                return Names
            if At >= 2 and Plain[At - 2] == "~":
                return Names
            if re.match(r"[A-Za-z_]", Before):
                Names.add(Before)
            return Names
        if Token == "<":
            Depth += 1
        elif Token == ">":
            Depth -= 1
        elif Token in ("=", "[", ":") and Depth == 0:
            Before = Plain[At - 1] if At else ""
            if Token == ":" and At + 1 < len(Plain) and Plain[At + 1] == ":":
                continue
            if re.match(r"[A-Za-z_]", Before):
                Names.add(Before)
            return Names
    if len(Plain) >= 2 and re.match(r"[A-Za-z_]", Plain[-1]):
        Names.add(Plain[-1])
    return Names


def Enumerators(Statement):
    Names, Expect = set(), True
    for Token in Statement:
        if Expect and re.match(r"[A-Za-z_]", Token):
            Names.add(Token)
            Expect = False
        elif Token == ",":
            Expect = True
    return Names


def StandIns():
    """Each stand-in: (include name, path). EngineSourceRoot/ maps to Engine/Source."""
    Result = {}
    for Dir, _, Files in os.walk(STAND_INS):
        for File in Files:
            if not File.endswith(".h"):
                continue
            Path = os.path.join(Dir, File)
            Relative = os.path.relpath(Path, STAND_INS).split(os.sep)
            if Relative[0] == "EngineSourceRoot":
                Result["/".join(Relative[1:])] = Path
            elif len(Relative) > 2 and Relative[1] in ("Public", "Classes"):
                Result["/".join(Relative[2:])] = Path
            else:
                Result["/".join(Relative)] = Path
    return Result


def EngineMacros(Major, Minor, WithEditor):
    return {
        "ENGINE_MAJOR_VERSION": Major, "ENGINE_MINOR_VERSION": Minor, "ENGINE_PATCH_VERSION": 0,
        "WITH_EDITOR": WithEditor, "WITH_EDITORONLY_DATA": WithEditor, "CPP": 1,
        "PLATFORM_WINDOWS": 0, "PLATFORM_LINUX": 1, "PLATFORM_MAC": 0, "PLATFORM_APPLE": 0,
        "PLATFORM_ANDROID": 0, "PLATFORM_IOS": 0, "PLATFORM_UNIX": 1, "PLATFORM_MICROSOFT": 0,
        "PLATFORM_DESKTOP": 1, "WITH_ENGINE": 1, "WITH_SERVER_CODE": 1, "UE_BUILD_SHIPPING": 0,
        "UE_BUILD_DEBUG": 0, "UE_BUILD_DEVELOPMENT": 1, "UE_BUILD_TEST": 0, "UE_SERVER": 0,
        "UE_GAME": 1 - WithEditor, "UE_EDITOR": WithEditor, "WITH_PLUGIN_SUPPORT": 0,
        "IS_MONOLITHIC": 0, "IS_PROGRAM": 0, "WITH_RELOAD": WithEditor,
        "__cplusplus": 202002, "__clang__": 1, "__GNUC__": 4,
    }


class Reach:
    """What an engine header makes visible: the modelled headers it reaches first (with the chain
    of headers without stand-in that leads to each), maybe-reached ones and the unmodelled files."""

    def __init__(self, Tree, Modelled, Macros):
        self.Tree, self.Modelled, self.Macros = Tree, Modelled, Macros
        self.Parsed = {}

    def Includes(self, Name):
        if Name not in self.Parsed:
            _, Definite, Maybe, _ = Preprocess(self.Tree.Read(Name), dict(self.Macros))
            self.Parsed[Name] = (Definite, Maybe)
        return self.Parsed[Name]

    def Of(self, Name):
        Found, Maybe, Files = {}, set(), {Name}
        Pending = [(Name, [])]
        while Pending:
            Current, Chain = Pending.pop()
            Definite, Possible = self.Includes(Current)
            for Include, bDefinite in [(I, True) for I in Definite] + [(I, False) for I in Possible]:
                Resolved = self.Tree.Resolve(Include, Current)
                Key = self.KeyOf(Include, Resolved)
                if Key in self.Modelled:
                    if bDefinite:
                        Found.setdefault(Key, Chain)
                    else:
                        Maybe.add(Key)
                    continue
                if Resolved and Resolved not in Files and bDefinite:
                    Files.add(Resolved)
                    Pending.append((Resolved, Chain + [Include]))
        return Found, Maybe, Files

    def KeyOf(self, Include, Resolved):
        if Include in self.Modelled:
            return Include
        for Key in self.Modelled:
            if Resolved and Resolved.endswith("/" + Key):
                return Key
        return Include


def Words(Text):
    return set(re.findall(r"[A-Za-z_]\w*", StripComments(Text)))


def CheckTree(Location):
    try:
        Engine = Tree(Location)
        Major, Minor = Engine.Version()
    except RuntimeError as Error:
        print(f"{Location}: {Error}")
        return 2
    Modelled = StandIns()
    IncludeDrift = NameDrift = Indirect = 0
    print(f"engine {Major}.{Minor} ({Location})")
    for Target, WithEditor in TARGETS:
        Macros = EngineMacros(Major, Minor, WithEditor)
        Reacher = Reach(Engine, Modelled, Macros)
        for Include, Path in sorted(Modelled.items()):
            StandInMacros = dict(Macros, ORVIX_STANDIN_ENGINE_MINOR=Minor)
            with open(Path, encoding="utf-8") as File:
                Lines, Ours, OursMaybe, Errors = Preprocess(File.read(), StandInMacros)
            Real = Engine.ByInclude.get(Include)
            Label = f"{Target} {Include}"
            if Errors:
                if Real:
                    print(f"DRIFT {Label}: the stand-in stops this version, but the engine has {Real}")
                    IncludeDrift += 1
                continue
            if not Real:
                print(f"DRIFT {Label}: the engine has no such header")
                IncludeDrift += 1
                continue
            Found, Maybe, Files = Reacher.Of(Real)
            Ours = set(Ours) | set(OursMaybe)
            for Extra in sorted(Ours - set(Found) - Maybe):
                Why = "is no engine header" if Extra not in Modelled else "the engine's header does not reach it"
                print(f"DRIFT {Label}: includes {Extra}: {Why}")
                IncludeDrift += 1
            for Missing in sorted(set(Found) - Ours):
                if Found[Missing]:
                    Indirect += 1
                    continue
                print(f"DRIFT {Label}: does not include {Missing}, which the engine's header includes")
                IncludeDrift += 1
            Visible = set()
            for Name in Files:
                Visible |= Words(Engine.Read(Name))
            for Name in sorted(DeclaredNames("\n".join(Lines)) - Visible):
                print(f"NAME {Label}: declares {Name}, which the engine's header neither declares nor reaches")
                NameDrift += 1
    print(f"{IncludeDrift} include drifts, {NameDrift} names not found, {Indirect} stand-ins the engine's headers"
          f" reach only through headers without stand-in, left out (engine {Major}.{Minor})")
    return 1 if IncludeDrift else 0


def Main(Arguments):
    if not Arguments or Arguments[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if Arguments else 2
    Result = 0
    for Location in Arguments:
        Result = max(Result, CheckTree(Location))
    return Result


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
