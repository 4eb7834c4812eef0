/*
 * Reads a model's JSON file and builds the model and its variants. ShapeReader goes down the tree
 * of shapes: each list is read shape by shape, each shape copy by copy, and each copy holds a
 * list, another model or a solid. On the way down, finish and bones are inherited; on the way back
 * up, each level moves the pieces it got into the space of its parent. One random state runs
 * through the whole reading, so the order in which shapes are read affects their random details.
 */
#include "models/model_source.h"

#include "core/document.h"
#include "core/parameters.h"
#include "core/random.h"
#include "core/transform.h"
#include "models/mesher.h"
#include "models/placement.h"
#include "models/solid_reader.h"

namespace toehold::sculpt {
namespace {

using Pieces = std::vector<Piece>;

void append(Pieces& to, Pieces more) { std::ranges::move(more, std::back_inserter(to)); }

/// Turns the tree of shapes, with its copies and the models that it uses, into a flat list of pieces.
class ShapeReader {
public:
    ShapeReader(const std::filesystem::path& folder, const Skeleton& skeleton) : folder_(folder), skeleton_(skeleton) {}

    /// What a shape takes over from its group.
    struct Inherited {
        Finish finish;
        std::vector<int> bones;
    };

    // Serves both the model being built and the models it uses. A used model's own skeleton is not
    // loaded: its bones are looked up in the skeleton of the model being built.
    Pieces readFile(const Source& root, const std::optional<Source>& arguments, const Inherited& inherited) {
        Fields f(root);
        const std::optional<Source> declared = f.take("parameters");
        for (const std::string_view name : {"variants", "skeleton", "shapes"}) f.take(name);
        f.finish();
        const Parameters bound = Parameters::bind(declared ? &*declared : nullptr, arguments ? &*arguments : nullptr);
        return readList(root.with(bound).member("shapes"), inherited);
    }

private:
    static constexpr int deepestUse = 16;

    Pieces readList(const Source& list, const Inherited& inherited) {
        Pieces pieces;
        for (size_t i = 0; i < list.size(); ++i) append(pieces, readCopies(list[i], inherited));
        return pieces;
    }

    // Reads the shape afresh for each copy, so that expressions and random details can differ
    // between copies. Two places in each, a count of 3 and a mirror of "xz" make 2 * 3 = 6 copies,
    // then 12, then 24.
    Pieces readCopies(const Source& shape, const Inherited& inherited) {
        Fields f(shape);
        Copies copies;
        copies.describe(f);
        // Restarts the random state once for all the copies. The shapes read afterwards carry on
        // from it.
        if (const auto seed = f.take("seed")) random_ = Random(readAs<unsigned>(*seed));

        Pieces pieces;
        for (const Vec3& origin : copies.each) {
            for (int i = 0; i < copies.repeat.count; ++i) {
                Parameters round(shape.parameters());
                // A shape that does not repeat leaves i alone, so that shapes inside a repeated
                // group still see the group's i.
                if (shape.has("repeat")) round.set("i", i);
                Pieces copy = readShape(shape.with(round), inherited);
                transform(copy, copies.matrix(origin, i));
                append(pieces, std::move(copy));
            }
        }
        // Each axis mirrors what is there so far, earlier reflections included. The letter gives
        // the index, x being 0; Copies::describe has refused other letters.
        for (const char axisName : copies.mirror) append(pieces, mirrored(pieces, axisName - 'x'));
        return pieces;
    }

    // Takes the inherited values as a copy, so that changes here reach this shape and what is
    // inside it, but not its siblings.
    Pieces readShape(const Source& shape, Inherited own) {
        Fields f(shape);
        // readCopies has dealt with these; they are taken here so that finish() finds them
        // accounted for.
        for (const std::string_view name : {"repeat", "each", "mirror", "seed"}) f.take(name);
        // Tested for each copy, so a condition on i can leave out single copies.
        if (const auto condition = f.take("when"); condition && !condition->boolean()) return {};

        Placement placement;
        placement.describe(f);
        own.finish.describe(f);
        const Vec3 joint = readBones(f, own.bones);
        Pieces pieces = readContents(f, own);
        f.finish();

        // The contents must be complete by now, since a placement with "on" or "under" measures
        // them. The joint is added last, so the shape turns and scales about the joint and not
        // about the model's origin.
        placement.apply(pieces, random_);
        transform(pieces, Transform{joint}.matrix());
        return pieces;
    }

    Pieces readContents(Fields& f, const Inherited& own) {
        if (const auto list = f.take("shapes")) return readList(*list, own);
        if (const auto name = f.take("use")) return readUse(*name, f.take("with"), own);

        std::optional<Solid> solid = readSolid(f, own.finish, random_);
        if (!solid) f.source().fail("expected a shape, such as \"box\", or \"use\" or \"shapes\"");
        if (skeleton_.size() > 0 && own.bones.empty()) f.source().fail("a skinned model's shape needs a bone");
        // The seed is drawn for each solid and travels with the piece. Mirrored pieces keep it,
        // and so get the same random shading.
        Piece piece{std::move(*solid), Mat4(1), own.finish, {}, {}, own.bones, random_.next()};
        f("bands", piece.bands)("stripes", piece.stripes);
        return {std::move(piece)};
    }

    Pieces readUse(const Source& name, const std::optional<Source>& arguments, const Inherited& own) {
        const std::filesystem::path file = folder_ / (name.text() + ".json");
        if (!exists(file)) name.fail("there is no such model");
        // Counts nested uses, not uses in total: a model may use many others side by side, but a
        // chain of more than 16 is taken for a loop.
        if (++depth_ > deepestUse) name.fail("the model uses itself");
        Pieces pieces = readFile(Document::load(file).root(), arguments, own);
        --depth_;
        return pieces;
    }

    /// Returns the rest position of the joint that the shape is placed from.
    Vec3 readBones(Fields& f, std::vector<int>& bones) const {
        const auto find = [&](const Source& name) {
            const int bone = skeleton_.find(name.text());
            if (bone == Skeleton::none) name.fail("the model's skeleton has no such bone");
            return bone;
        };
        Vec3 joint(0);
        if (const auto name = f.take("from")) {
            bones = {find(*name)};
            joint = skeleton_.bones[bones[0]].position;
        }
        if (const auto name = f.take("bone")) bones = {find(*name)};
        if (const auto names = f.take("bones")) {
            if (names->size() > 4) names->fail("a shape follows four bones at most");
            bones.clear();
            for (size_t i = 0; i < names->size(); ++i) bones.push_back(find((*names)[i]));
        }
        return joint;
    }

    Pieces mirrored(Pieces pieces, int axisIndex) const {
        Transform flip;
        flip.scale[axisIndex] = -1;
        transform(pieces, flip.matrix());
        // Only a reflection in x swaps sides, so only there do the pieces move to the opposite
        // bones. A bone without an opposite keeps its pieces.
        if (axisIndex != 0) return pieces;
        for (Piece& piece : pieces)
            for (int& bone : piece.bones)
                if (const int twin = skeleton_.find(oppositeName(skeleton_.bones[bone].name)); twin != Skeleton::none)
                    bone = twin;
        return pieces;
    }

    const std::filesystem::path& folder_;
    const Skeleton& skeleton_;
    Random random_;
    int depth_ = 0;
};

/// Visits the variants of the model of that name. They lie in its folder.
void forEachVariant(const Source& root, const std::string& name,
                    const std::function<void(const std::string& variant, const Source& arguments)>& visit) {
    if (!root.has("variants")) return;
    root.member("variants").forEachMember([&](const std::string& variant, const Source& arguments) {
        // Puts the variant beside the model: for a model "boats/small", the variant "large"
        // becomes "boats/large".
        visit(std::filesystem::path(name).replace_filename(variant), arguments);
    });
}

} // namespace

// Reads just the names and builds nothing. It shares forEachVariant with buildModels, so the
// outputs planned from it match the models built later.
std::vector<std::string> modelsIn(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::string> names{name};
    forEachVariant(Document::load(folder / (name + ".json")).root(), name,
                   [&](const std::string& variant, const Source&) { names.push_back(variant); });
    return names;
}

std::map<std::string, Model> buildModels(const std::filesystem::path& folder, const std::string& name) {
    const Document document = Document::load(folder / (name + ".json"));
    const Source root = document.root();
    const Skeleton skeleton = root.has("skeleton") ? Skeleton::load(root.member("skeleton").text()) : Skeleton();
    const auto build = [&](const std::optional<Source>& arguments) {
        // A new reader for each build keeps a seed set in one variant from carrying over into the
        // next.
        const Pieces pieces = ShapeReader(folder, skeleton).readFile(root, arguments, {});
        // Happens also when each shape's condition is false.
        if (pieces.empty()) root.fail("the model has no shapes");
        return meshPieces(pieces, skeleton);
    };

    std::map<std::string, Model> models{{name, build(std::nullopt)}};
    forEachVariant(root, name, [&](const std::string& variant, const Source& with) { models[variant] = build(with); });
    return models;
}

} // namespace toehold::sculpt
